// The class library's state of one thread: the module state current on it, the temporary wrappers
// made for handles nobody owns, the window the creation hook waits for, the message being handled.
//
// It lives in a thread-storage slot of this module's own, taken when the module is attached (or on
// first use in a program) and given back when a DLL is detached. No compiler thread-local storage:
// mingw's runtime keeps a DLL that registers a thread-local destructor loaded until the thread ends
// (a host's FreeLibrary then unloads nothing, and the destructor later runs from an unloaded image),
// and takes a slot for every load that it never gives back.
#pragma once
#include <windows.h>

#include "classlib/menu.h"
#include "classlib/window.h"
#include "handle_map.h"

struct AFX_MODULE_STATE;

// The message being processed, for CWnd::Default.
struct CurrentMessage {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
};

class AfxThreadState {
 public:
  // The calling thread's state, made on first use.
  static AfxThreadState& Get();
  // The calling thread's state, nullptr when it has none.
  static AfxThreadState* Find();
  // Frees the calling thread's state (the end of its outermost call frame, thread detach).
  static void FreeCurrent();
  // The module's slot: taken at process attach, given back at process detach together with the
  // calling thread's state. After that no state is made in a slot any more.
  static void OpenSlot();
  static void CloseSlot();

  AfxThreadState() = default;
  // A creation hook still set is removed; the temporary wrappers let go of their handles.
  ~AfxThreadState();
  AfxThreadState(const AfxThreadState&) = delete;
  AfxThreadState& operator=(const AfxThreadState&) = delete;

  // What the outermost frame drops when a module state set outside every frame keeps the state.
  void DropTemporaries();

  AFX_MODULE_STATE* moduleState = nullptr;  // nullptr: the module's own (AfxGetStaticModuleState)
  int frames = 0;                           // AFX_CALL_FRAME objects alive on the thread
  TemporaryMap<HWND, CWnd> tempWindows;
  TemporaryMap<HMENU, CMenu> tempMenus;
  CurrentMessage message;
  CWnd* wndToHook = nullptr;  // the object the creation hook binds to the next window
  HHOOK cbtHook = nullptr;
  WORD pageFontSize = 0;  // the point size a sheet being created takes from its first page
};
