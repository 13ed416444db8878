#include "about_dlg.h"

#include "resource.h"
#include "unicode_dialog.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

INT_PTR CAboutDlg::DoModal() { return DoModalWithUnicodeTexts(this, m_pParentWnd); }
