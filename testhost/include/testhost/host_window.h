// The host's window for a plug-in: a real top-level window and the object that stands for the
// host's class-library window object (what SetParentWnd receives).
//
// What the plug-in does with that object is decided by the CWnd layout of the class library the
// plug-in is built on: it uses the pointer only as the owner of its address pop-up menus, i.e. it
// takes the window handle out of it. The stand-in below keeps the handle in its first member and
// zeros after it; the plug-in side wires its CWnd view of the object to match (or hands its own
// object in with HostWindow::UseWindowObject). Nothing else of the object is ever read.
#pragma once
#include <windows.h>

namespace testhost {

struct HostWindowObject {
  HWND hwnd;           // the host window's handle
  void* reserved[15];  // zero: room for a class-library view that reads past the handle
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
