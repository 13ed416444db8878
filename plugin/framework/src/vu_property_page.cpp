/*
 * Supplies the behaviour that the pages share: a tab title numbered by port, the reaction to the
 * sheet's extra buttons, and the clearing of combo boxes before a reload.
 */
#include "framework/vu_property_page.h"

IMPLEMENT_DYNAMIC(CVuPropertyPage, CPropertyPage)

CVuPropertyPage::CVuPropertyPage(UINT templateId) : CVuPropertyPage(templateId, 0) {}

CVuPropertyPage::CVuPropertyPage(UINT templateId, int portIndex) : CPropertyPage(templateId), m_nPortIndex(portIndex) {
  m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
}

void CVuPropertyPage::SetPortTitle(UINT titleId) {
  CString format;
  format.LoadString(titleId);
  m_strTitle.Format(format, m_nPortIndex + 1);
  m_psp.dwFlags |= PSP_USETITLE;
  // The page structure keeps only a pointer into m_strTitle, so that string must stay unchanged
  // while the sheet may still read the title.
  m_psp.pszTitle = m_strTitle;
}

void CVuPropertyPage::ShowOrSaveForSheetButton(int index) {
  if (!GetSafeHwnd() || !GetParent()) return;
  if (index == 0)
    ShowRecords();
  else if (index == 1)
    SaveRecords();
}

void CVuPropertyPage::ClearComboSelections() {
  if (!m_hWnd) return;
  // Walks the direct children only; a combo box nested inside another child window is not reached.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char className[16] = {};
    if (::GetClassNameA(child, className, sizeof(className)) && lstrcmpiA(className, "ComboBox") == 0)
      ::SendMessageA(child, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}
