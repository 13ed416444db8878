// CWinApp: the one application object of a module. In a DLL the library's entry point runs
// InitInstance on load and ExitInstance on unload.
//
// Commands that no map of a dialog handles go on to the application's message map, e.g. the help
// command that F1 sends:
//   BEGIN_MESSAGE_MAP(CMyApp, CWinApp)
//     ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
//   END_MESSAGE_MAP()
#pragma once
#include "classlib/module.h"
#include "classlib/object.h"
#include "classlib/strings.h"
#include "classlib/window.h"

// The help command, and the base of the help contexts of dialog templates (context = base + id).
#define ID_HELP 0xE146
#define HID_BASE_RESOURCE 0x00020000UL

class CWinApp : public CObject {
 public:
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;
  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }

  // Runs a command through the application's message map; FALSE when no entry handles it.
  BOOL OnCmdMsg(UINT id, UINT code);

  // The help handler: the help file's topic of the active dialog (HID_BASE_RESOURCE + its
  // template id), else the file's contents.
  void OnHelp();
  // Opens the help file in the Windows help viewer with a help command and its data.
  virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
  // m_pszHelpFilePath when set, else the module's file with the extension ".HLP".
  CString GetHelpFilePath() const;

  const char* m_pszAppName = nullptr;
  const char* m_pszHelpFilePath = nullptr;
  HINSTANCE m_hInstance = nullptr;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Called by the module's entry point; exposed so that programs can drive it themselves.
BOOL AfxDllProcessAttach(HINSTANCE module);
// processTerminating: the whole process is ending (other threads are gone, the loader lock is
// held); ExitInstance can read it from the module state and leave process-wide cleanup undone.
// Ends with giving back the module's thread-storage slot.
void AfxDllProcessDetach(BOOL processTerminating = FALSE);
// A thread ends: its class-library state, if it kept one, goes.
void AfxDllThreadDetach();
