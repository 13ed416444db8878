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

// Makes a module state current for the lifetime of the object.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_prev(AfxSetModuleState(state)) {}
  ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_prev); }
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_prev;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)
