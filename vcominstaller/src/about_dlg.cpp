/*
 * Ties the About box to template 100; CDialog supplies its behaviour.
 */
#include "about_dlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

