/*
 * Takes a password typed twice and publishes it in m_acceptedPassword only when both entries
 * match; OnCommand routes the OK button to OnOkClicked, which decides whether the dialog closes.
 */
#include "LoginPwd.h"

#include "LineageResources.h"

namespace older {

IMPLEMENT_DYNAMIC(CLoginPwd, CDialog)

CLoginPwd::CLoginPwd() : CDialog(ThisLineage().loginDialog, nullptr) {}

void CLoginPwd::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  const LineageResources& res = ThisLineage();
  DDX_Text(dx, res.loginNew, m_newPassword);
  DDX_Text(dx, res.loginConfirm, m_confirmation);
  DDX_Control(dx, res.loginNew, m_newEdit);
  DDX_Control(dx, res.loginConfirm, m_confirmEdit);
}

BOOL CLoginPwd::OnInitDialog() {
  CDialog::OnInitDialog();
  // The edits get their windows in the exchange that the base class's OnInitDialog runs, so the
  // limits can be set only after it.
  m_newEdit.LimitText(kMaxPasswordChars);
  m_confirmEdit.LimitText(kMaxPasswordChars);
  UpdateData(FALSE);
  return TRUE;
}

BOOL CLoginPwd::OnCommand(WPARAM wp, LPARAM lp) {
  // Taking the click here keeps CDialog from closing on OK before the two entries are compared.
  if (LOWORD(wp) == IDOK && HIWORD(wp) == BN_CLICKED) {
    OnOkClicked();
    return TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

void CLoginPwd::OnOkClicked() {
  UpdateData(TRUE);
  if (m_confirmation == m_newPassword) {  // byte for byte: case counts
    m_acceptedPassword = m_newPassword;
    CDialog::OnOK();
    return;
  }
  const LineageResources& res = ThisLineage();
  CString text, caption;
  text.LoadString(res.passwordMismatch);
  caption.LoadString(res.passwordPrompt);
  MessageBox(text, caption, MB_OK);
  m_newPassword.Empty();
  m_confirmation.Empty();
  m_newEdit.SetFocus();
  UpdateData(FALSE);
}

}  // namespace older
