// A dialog that takes no input while the library works on its thread.
#pragma once
#include <windows.h>

// For its lifetime the dialog is disabled. At its end the keyboard and mouse input that arrived
// meanwhile is dropped, the dialog is enabled again and its focus restored: a key pressed or held
// while the call ran must not answer the question that follows it, nor press a button again.
class BusyDialog {
 public:
  explicit BusyDialog(HWND dialog);
  ~BusyDialog();

 private:
  BusyDialog(const BusyDialog&) = delete;
  BusyDialog& operator=(const BusyDialog&) = delete;

  HWND dialog_;
  HWND focus_;  // the control that had the focus (disabling the dialog takes it away)
};
