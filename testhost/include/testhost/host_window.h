// The host's window for a plug-in: a real top-level window and the object that stands for the
// host's class-library window object (what SetParentWnd receives).
//
// The plug-in uses the pointer only as the owner of its address pop-up menus: it reads the window
// handle out of it through the CWnd layout of the class library it is built on (the table pointer,
// then the handle) and uses it when it is a window of the calling thread, else its own sheet. The
// stand-in below has that layout: a null table pointer (nothing is ever called through it), the
// handle, and zeros after it. Tests can hand in other objects with HostWindow::UseWindowObject.
#pragma once
#include <windows.h>

namespace testhost {

struct HostWindowObject {
  const void* table;   // where a class-library window object keeps its table pointer; null
  HWND hwnd;           // the host window's handle, where a class-library window object keeps it
  void* reserved[14];  // zero: room for a class-library view that reads past the handle
};

class HostWindow {
 public:
  // Creates the window (hidden unless visible is true) on the calling thread.
  explicit HostWindow(bool visible = false);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  // The pointer to hand to SetParentWnd.
  void* WindowObject() const { return object_ ? object_ : const_cast<HostWindowObject*>(&standIn_); }
  // Makes WindowObject() return an object of the caller's (e.g. a class-library CWnd attached to
  // Handle()); NULL returns to the stand-in.
  void UseWindowObject(void* object) { object_ = object; }

  // Handles the window's pending messages (for tests between calls).
  static void PumpMessages();

 private:
  HWND hwnd_ = nullptr;
  HostWindowObject standIn_ = {};
  void* object_ = nullptr;
};

}  // namespace testhost
