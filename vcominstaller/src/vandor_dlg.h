// The installer's main dialog (102): install the driver, remove the driver's ports, remove all
// virtual ports, remove all virtual ports system-wide, and exit.
#pragma once
#include "classlib/dialog.h"

class CVandorDlg : public CDialog {
 public:
  // Loads the program icon and the skin from the "Styles" directory beside the program.
  explicit CVandorDlg(CWnd* parent = nullptr);

  // Names of the skin files in the "Styles" directory.
  static constexpr const char* kStyleFile = "WinXP.Luna.cjstyles";
  static constexpr const char* kColourScheme = "NormalBlue.ini";

 protected:
  BOOL OnInitDialog() override;
  void OnSysCommand(UINT id, LPARAM lp);
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnInstallDriver();
  void OnUninstallDriver();
  void OnRemoveAllVirtualPorts();
  void OnRemoveAllPortsSystemWide();

  // A message box with the string `stringId`, owned by this dialog, with the program's title.
  int ShowMessage(UINT stringId, UINT type);
  // Removes the virtual ports `which` selects (UninstallVirtualCom) and shows 109 or 110.
  void RemovePorts(int which);
  // Asks the restart question `stringId` (No is the default); Yes restarts the computer, and a
  // restart that cannot be started is reported with its Windows error.
  void OfferRestart(UINT stringId);

  HICON m_hIcon = nullptr;

  DECLARE_MESSAGE_MAP()
};
