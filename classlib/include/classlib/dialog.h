// CDialog: a modal dialog from a template of the current module state's resources, in the
// language Windows chooses for the thread; AfxMessageBox and the application-owned prompts.
#pragma once
#include "classlib/window.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  // No parent: the thread's active window (its top-level window) owns the dialog.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // IDOK or IDCANCEL (or what EndDialog was given); -1 when the template is missing.
  virtual INT_PTR DoModal();
  // Fills the combos and lists from the template's initialisation data, then UpdateData(FALSE).
  virtual BOOL OnInitDialog();
  void EndDialog(int result) { ::EndDialog(m_hWnd, result); }

  UINT GetTemplateId() const { return m_nIDTemplate; }

 protected:
  // OK: UpdateData(TRUE), and only when it succeeds EndDialog(IDOK). Cancel: EndDialog(IDCANCEL).
  virtual void OnOK();
  virtual void OnCancel();

  // Runs the dialog initialisation resource (type 240) of a template: combo and list items.
  BOOL ExecuteDlgInit(UINT templateId);

  // Commands that no map of the dialog handles go on to the application's map.
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  // F1 (WM_HELP) in a top-level dialog runs the help command ID_HELP; when nothing handles it,
  // and in a child dialog, WM_HELP takes its default way (to the parent or owner).
  LRESULT OnHelpMessage(WPARAM wp, LPARAM lp);

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The window a new dialog or message box of this thread should be owned by: the given one's
// top-level window, else the active window's.
HWND AfxGetSafeOwner(CWnd* parent);

// The application's name (the application object's, else the module's file name without extension).
CString AfxGetAppName();
// Message boxes owned by the active window, captioned with the application's name.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = (UINT)-1);
