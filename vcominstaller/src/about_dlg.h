// The About box (dialog 100), opened from the system menu of the main dialog.
#pragma once
#include "classlib/dialog.h"

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* parent = nullptr);
};
