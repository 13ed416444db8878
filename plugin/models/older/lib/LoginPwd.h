// The web login password dialog of the lineage: the new password typed twice (at most 16
// characters); OK closes it only when both entries are equal.
#pragma once
#include "classlib/classlib.h"

namespace older {

class CLoginPwd : public CDialog {
  DECLARE_DYNAMIC(CLoginPwd)

 public:
  static constexpr int kMaxPasswordChars = 16;

  CLoginPwd();
  BOOL OnInitDialog() override;

  CString m_newPassword;
  CString m_confirmation;
  CString m_acceptedPassword;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  void OnOkClicked();

  CEdit m_newEdit;
  CEdit m_confirmEdit;
};

}  // namespace older
