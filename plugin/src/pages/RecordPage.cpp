/*
 * Shows a page's records once the base class has initialised the dialog, and saves them before the
 * base class handles OK.
 */
#include "pages/RecordPage.h"

IMPLEMENT_DYNAMIC(CRecordPage, CVuPropertyPage)

BOOL CRecordPage::OnInitDialog() {
  CVuPropertyPage::OnInitDialog();
  ShowRecords();
  return TRUE;
}

void CRecordPage::OnOK() {
  SaveRecords();
  CVuPropertyPage::OnOK();
}

void CRecordPage::OnSheetButton(int index) { ShowOrSaveForSheetButton(index); }
