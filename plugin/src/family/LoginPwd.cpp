/*
 * Asks for a password twice and closes with OK only when the entries match. A mismatch shows a
 * message, clears both boxes and keeps the dialog open, so the accepted password is set only on
 * success.
 */
#include "family/LoginPwd.h"

#include "pages/LineageKit.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CLoginPwd, CDialog)

BEGIN_MESSAGE_MAP(CLoginPwd, CDialog)
  ON_BN_CLICKED(IDOK, &CLoginPwd::OnOkClicked)
END_MESSAGE_MAP()

CLoginPwd::CLoginPwd(CWnd* parent) : CDialog(IDD_LOGIN_PWD, parent) {}

void CLoginPwd::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PWD_NEW, m_newEdit);
  DDX_Control(dx, IDC_PWD_CONFIRM, m_confirmEdit);
  DDX_Text(dx, IDC_PWD_NEW, m_newPassword);
  DDX_Text(dx, IDC_PWD_CONFIRM, m_confirmation);
}

BOOL CLoginPwd::OnInitDialog() {
  CDialog::OnInitDialog();
  // Both boxes get the limit that the export also uses when copying the password, so typed text is
  // not cut later.
  m_newEdit.LimitText(zenta::kMaxWebPasswordChars);
  m_confirmEdit.LimitText(zenta::kMaxWebPasswordChars);
  UpdateData(FALSE);
  return TRUE;
}

void CLoginPwd::OnOkClicked() {
  UpdateData(TRUE);
  if (m_newPassword == m_confirmation) {  // byte for byte: case counts
    m_acceptedPassword = m_newPassword;
    EndDialog(IDOK);
    return;
  }
  CString text, caption;
  text.LoadString(IDS_PASSWORD_MISMATCH);
  caption.LoadString(IDS_PASSWORD_PROMPT);
  MessageBox(text, caption, MB_OK);
  m_newPassword.Empty();
  m_confirmation.Empty();
  m_newEdit.SetFocus();
  // Writes the emptied members back to the boxes; without it the rejected entries would stay on
  // screen.
  UpdateData(FALSE);
}
