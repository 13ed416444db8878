/*
 * Keeps the handles and application object of the module this code is linked into, and decides
 * which module's state is current on a thread. A thread's own setting wins; without one, the
 * static state answers. The CWinApp constructor registers the object there, so DLL attach finds it
 * and runs InitInstance, and detach runs ExitInstance before the thread slot is closed.
 */
#include "classlib/app.h"
#include "classlib/module.h"
#include "thread_state.h"

namespace {
// One per linked module: the classlib is a static library linked into each DLL and EXE.
AFX_MODULE_STATE g_moduleState;

HINSTANCE ThisModule() {
  HMODULE h = nullptr;
  // Looks up the module by an address inside it, which in a DLL gives the DLL and not the host
  // program. The reference count stays as it is, so the lookup does not keep the DLL loaded.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &h);
  return h;
}
}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() {
  if (!g_moduleState.m_hCurrentInstanceHandle) {
    g_moduleState.m_hCurrentInstanceHandle = ThisModule();
    g_moduleState.m_hCurrentResourceHandle = g_moduleState.m_hCurrentInstanceHandle;
  }
  return &g_moduleState;
}

AFX_MODULE_STATE* AfxGetModuleState() {
  AfxThreadState* thread = AfxThreadState::Find();
  return thread && thread->moduleState ? thread->moduleState : AfxGetStaticModuleState();
}

// Returns the previous setting, nullptr when the thread followed the static state, so passing the
// result back restores it.
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
  AfxThreadState* thread = state ? &AfxThreadState::Get() : AfxThreadState::Find();
  if (!thread) return nullptr;  // none was current, none is to be: no state is made for it
  AFX_MODULE_STATE* prev = thread->moduleState;
  thread->moduleState = state;
  return prev;
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE h) { AfxGetModuleState()->m_hCurrentResourceHandle = h; }
CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) {
  AFX_MODULE_STATE* s = AfxGetStaticModuleState();
  s->m_pCurrentWinApp = this;
  m_hInstance = s->m_hCurrentInstanceHandle;
}

CWinApp::~CWinApp() {
  AFX_MODULE_STATE* s = AfxGetStaticModuleState();
  if (s->m_pCurrentWinApp == this) s->m_pCurrentWinApp = nullptr;
}

BOOL AfxDllProcessAttach(HINSTANCE module) {
  AfxThreadState::OpenSlot();
  AFX_MODULE_STATE* s = AfxGetStaticModuleState();
  s->m_hCurrentInstanceHandle = module;
  s->m_hCurrentResourceHandle = module;
  AFX_MANAGE_STATE(s);
  if (s->m_pCurrentWinApp) {
    s->m_pCurrentWinApp->m_hInstance = module;
    // The result becomes DllMain's, so FALSE here makes the load fail.
    return s->m_pCurrentWinApp->InitInstance();
  }
  return TRUE;
}

void AfxDllProcessDetach(BOOL processTerminating) {
  AFX_MODULE_STATE* s = AfxGetStaticModuleState();
  s->m_bProcessTerminating = processTerminating;
  {
    AFX_MANAGE_STATE(s);
    if (s->m_pCurrentWinApp) s->m_pCurrentWinApp->ExitInstance();
  }
  // Comes last because it deletes this thread's state, which ExitInstance may still use.
  AfxThreadState::CloseSlot();
}

void AfxDllThreadDetach() { AfxThreadState::FreeCurrent(); }
