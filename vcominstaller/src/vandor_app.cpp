/*
 * Runs the whole program inside one modal dialog, so InitInstance comes back only after that
 * dialog has ended.
 */
#include "vandor_app.h"

#include <commctrl.h>

#include "vandor_dlg.h"

BEGIN_MESSAGE_MAP(CVandorApp, CWinApp)
  ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CVandorApp::InitInstance() {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  CWinApp::InitInstance();

  CVandorDlg dialog;
  dialog.DoModal();
  return FALSE;
}
