/*
 * Keeps the host's two values in plain globals without taking ownership, and picks a window of the
 * calling thread to own a pop-up menu.
 */
#include "app/HostState.h"

#include "classlib/window.h"

namespace zenta {
namespace {
CWnd* g_hostWindow = nullptr;
void* g_messageListbox = nullptr;
}  // namespace

CWnd* HostWindow() { return g_hostWindow; }
void SetHostWindow(CWnd* window) { g_hostWindow = window; }

HWND PopupMenuOwner(CWnd* fallback) {
  HWND host = g_hostWindow ? g_hostWindow->GetSafeHwnd() : nullptr;
  // IsWindow alone would also accept a window of another thread; either test failing leads to the
  // fallback.
  if (host && ::IsWindow(host) && ::GetWindowThreadProcessId(host, nullptr) == ::GetCurrentThreadId()) return host;
  return fallback ? fallback->GetSafeHwnd() : nullptr;
}
void* MessageListboxValue() { return g_messageListbox; }
void SetMessageListboxValue(void* value) { g_messageListbox = value; }
}  // namespace zenta
