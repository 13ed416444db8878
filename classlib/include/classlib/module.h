// Module state: which module's resources (templates, menus, strings) are looked up, and its app.
// A plug-in export makes its own state current and restores the caller's on the way out.
#pragma once
#include <windows.h>

class CWinApp;

struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  CWinApp* m_pCurrentWinApp = nullptr;
  BOOL m_bProcessTerminating = FALSE;  // set while ExitInstance runs at process exit
};

// The state of the module this code is linked into (each DLL and EXE has its own copy).
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The state that is current on this thread (the calling program's until an export switches it).
AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE h);
CWinApp* AfxGetApp();

// One call into the module from outside (an export, the DLL entry point). While a thread's outermost
// frame lives the thread keeps its class-library state; when it ends, the temporary window and menu
// objects made meanwhile are deleted, and so is the thread's state, unless a module state made
// current outside every frame is still current. So a DLL leaves nothing with a thread once its
// calls returned, and the thread may end after the DLL was unloaded.
class AFX_CALL_FRAME {
 public:
  AFX_CALL_FRAME();
  ~AFX_CALL_FRAME();
  AFX_CALL_FRAME(const AFX_CALL_FRAME&) = delete;
  AFX_CALL_FRAME& operator=(const AFX_CALL_FRAME&) = delete;
};

// Makes a module state current for the lifetime of the object, which is a call frame.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_prev(AfxSetModuleState(state)) {}
  ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_prev); }
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_CALL_FRAME m_frame;  // first: begins before the switch and ends after the caller's state is back
  AFX_MODULE_STATE* m_prev;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)
