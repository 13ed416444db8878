/*
 * Creates a top-level window for a plug-in to use as its parent and destroys it with the object.
 * The window class is registered first because creation looks it up by name. If creation fails,
 * hwnd_ is null, and showing and destroying are skipped.
 */
#include "testhost/host_window.h"

namespace testhost {
namespace {

const char kClassName[] = "ZentaTestHostWindow";

ATOM RegisterHostClass() {
  // The static initialiser runs once per process, so a second HostWindow does not register the
  // name again.
  static ATOM atom = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc);
  }();
  return atom;
}

}  // namespace

HostWindow::HostWindow(bool visible) {
  RegisterHostClass();
  hwnd_ = CreateWindowExA(0, kClassName, "Zenta test host", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                          nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  standIn_.hwnd = hwnd_;
  if (hwnd_ && visible) ShowWindow(hwnd_, SW_SHOWNORMAL);
}

HostWindow::~HostWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void HostWindow::PumpMessages() {
  MSG msg;
  // A null window means messages for any window of this thread; the loop ends when none is
  // waiting.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace testhost
