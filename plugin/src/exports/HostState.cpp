/*
 * Keeps the two values handed over through the exports in module-wide variables, where later calls
 * can read them back.
 */
#include "exports/HostState.h"

namespace zenta {
namespace {
CWnd* g_hostWindow = nullptr;
void* g_messageListbox = nullptr;
}  // namespace

CWnd* HostWindow() { return g_hostWindow; }
void SetHostWindow(CWnd* window) { g_hostWindow = window; }
void* MessageListboxValue() { return g_messageListbox; }
void SetMessageListboxValue(void* value) { g_messageListbox = value; }
}  // namespace zenta
