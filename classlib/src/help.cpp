// The application's message map and its help handler.
#include "classlib/app.h"
#include "classlib/dialog.h"

const AFX_MSGMAP* CWinApp::GetThisMessageMap() {
  // The only entry is the all-zero terminator and the base pointer is null, so this map supplies
  // no command and ends the chain.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CWinApp::GetMessageMap() const { return GetThisMessageMap(); }

// The result tells whether an entry matched, not how the handler fared. CDialog::OnCommand comes
// here with commands its own map did not take.
BOOL CWinApp::OnCmdMsg(UINT id, UINT code) {
  const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, code, id);
  if (!e) return FALSE;
  e->handler(this, id, MAKEWPARAM(id, code), 0);
  return TRUE;
}

CString CWinApp::GetHelpFilePath() const {
  if (m_pszHelpFilePath) return CString(m_pszHelpFilePath);
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(m_hInstance, path, MAX_PATH);
  CString file(path);
  int dot = file.ReverseFind('.');
  // Only a dot after the last backslash starts an extension: C:\a.b\prog becomes C:\a.b\prog.HLP,
  // not C:\a.HLP.
  if (dot > file.ReverseFind('\\')) file = file.Left(dot);
  return file + ".HLP";
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command) {
  CString file = GetHelpFilePath();
  ::WinHelpA(AfxGetSafeOwner(nullptr), file, command, data);
}

void CWinApp::OnHelp() {
  CWnd* active = CWnd::FromHandlePermanent(AfxGetSafeOwner(nullptr));
  // A window without a permanent object, or one that is not a CDialog, leads to the contents page.
  const CDialog* dialog = active && active->IsKindOf(RUNTIME_CLASS(CDialog)) ? static_cast<CDialog*>(active) : nullptr;
  if (dialog && dialog->GetTemplateId())
    WinHelp(HID_BASE_RESOURCE + dialog->GetTemplateId(), HELP_CONTEXT);
  else
    WinHelp(0, HELP_CONTENTS);
}
