#include "busy_dialog.h"

namespace {
void DropQueuedInput(UINT first, UINT last) {
  MSG message;
  while (::PeekMessageW(&message, nullptr, first, last, PM_REMOVE)) {
  }
}
}  // namespace

BusyDialog::BusyDialog(HWND dialog) : dialog_(dialog), focus_(::GetFocus()) {
  if (focus_ && focus_ != dialog_ && !::IsChild(dialog_, focus_)) focus_ = nullptr;
  ::EnableWindow(dialog_, FALSE);
}

BusyDialog::~BusyDialog() {
  DropQueuedInput(WM_KEYFIRST, WM_KEYLAST);
  DropQueuedInput(WM_MOUSEFIRST, WM_MOUSELAST);
  DropQueuedInput(WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK);
  ::EnableWindow(dialog_, TRUE);
  if (focus_ && ::IsWindow(focus_)) ::SetFocus(focus_);
}
