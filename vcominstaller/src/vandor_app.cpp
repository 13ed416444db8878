#include "vandor_app.h"

#include <commctrl.h>

#include "vandor_dlg.h"

BOOL CVandorApp::InitInstance() {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  CWinApp::InitInstance();

  CVandorDlg dialog;
  dialog.DoModal();
  return FALSE;
}
