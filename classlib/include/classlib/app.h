// CWinApp: the one application object of a module. In a DLL the library's entry point runs
// InitInstance on load and ExitInstance on unload.
#pragma once
#include "classlib/module.h"
#include "classlib/object.h"
#include "classlib/strings.h"

class CWinApp : public CObject {
 public:
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;
  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }

  const char* m_pszAppName = nullptr;
  HINSTANCE m_hInstance = nullptr;
};

// Called by the module's entry point; exposed so that programs can drive it themselves.
BOOL AfxDllProcessAttach(HINSTANCE module);
// processTerminating: the whole process is ending (other threads are gone, the loader lock is
// held); ExitInstance can read it from the module state and leave process-wide cleanup undone.
void AfxDllProcessDetach(BOOL processTerminating = FALSE);
