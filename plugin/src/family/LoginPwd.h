// The web login password dialog: the new password typed twice; OK closes it only when both
// entries are equal byte for byte.
#pragma once
#include "classlib/classlib.h"

class CLoginPwd : public CDialog {
  DECLARE_DYNAMIC(CLoginPwd)

 public:

  explicit CLoginPwd(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  CString m_newPassword;
  CString m_confirmation;
  CString m_acceptedPassword;  // set when the user confirmed
  CString m_oldPassword;       // the device does not ask for it: stays empty

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOkClicked();

  CEdit m_newEdit;
  CEdit m_confirmEdit;

  DECLARE_MESSAGE_MAP()
};
