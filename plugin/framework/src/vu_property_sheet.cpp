/*
 * Runs a property sheet with extra buttons and passes their presses to its pages. Texts gathered
 * by AddButton before DoModal become real buttons in OnInitDialog, placed by LayoutButtons. A
 * press comes back as a command id, is turned into an index and reaches the pages through
 * OnSheetButton.
 */
#include "framework/vu_property_sheet.h"

#include "framework/vu_property_page.h"

IMPLEMENT_DYNAMIC(CVuPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CVuPropertySheet, CPropertySheet)
  ON_COMMAND_RANGE(100, 104, &CVuPropertySheet::OnExtraButtonRange)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CVuPropertySheet::CVuPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(captionId, parent, selectPage) {}

CVuPropertySheet::CVuPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage) {}

BOOL CVuPropertySheet::AddButton(const char* text) {
  if (m_nExtraButtons >= kMaxExtraButtons) return FALSE;
  m_extraTexts[m_nExtraButtons++] = text;
  return TRUE;
}

BOOL CVuPropertySheet::AddButton(UINT stringId) {
  CString text;
  text.LoadString(stringId);
  return AddButton(text);
}

INT_PTR CVuPropertySheet::DoModal() {
  // The flags must be in m_psh before the base's DoModal, which opens the sheet from that
  // structure.
  m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_USECALLBACK;
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  return CPropertySheet::DoModal();
}

CVuPropertySheet::ButtonLayout CVuPropertySheet::LayoutButtons(const CRect& ok, const CRect& cancel, int extraCount,
                                                               int shift) {
  ButtonLayout out;
  out.ok = ok;
  out.cancel = cancel;
  // Example: OK 200..280 and Cancel 290..370 give d = 20, so OK becomes 160..260 and Cancel
  // 270..370. The gap stays 10, and extra button 0 takes 50..150.
  const int d = shift == kQuarterOfOk ? ok.Width() / 4 : shift;
  out.cancel.left -= d;
  out.ok.left -= 2 * d;
  out.ok.right -= d;
  const int gap = out.cancel.left - out.ok.right;
  for (int i = 0; i < extraCount && i < kMaxExtraButtons; ++i) {
    CRect& r = out.extra[i];
    r.right = (i == 0 ? out.ok.left : out.extra[i - 1].left) - gap;
    r.left = r.right - out.ok.Width();
    r.top = out.ok.top;
    r.bottom = out.ok.bottom;
  }
  return out;
}

BOOL CVuPropertySheet::OnInitDialog() {
  BOOL result = CPropertySheet::OnInitDialog();
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  // Without both standard buttons there is nothing to measure from, so no extra button is created.
  if (!ok || !cancel) return result;
  // The extra buttons are created with Cancel's style bits, so they match it.
  const DWORD style = cancel->GetStyle();
  CRect okRect, cancelRect;
  ok->GetWindowRect(okRect);
  // GetWindowRect gives screen coordinates, while MoveWindow and Create expect the sheet's client
  // coordinates.
  ScreenToClient(okRect);
  cancel->GetWindowRect(cancelRect);
  ScreenToClient(cancelRect);

  ButtonLayout layout = LayoutButtons(okRect, cancelRect, m_nExtraButtons, m_nButtonShift);
  cancel->MoveWindow(layout.cancel);
  ok->MoveWindow(layout.ok);
  for (int i = 0; i < m_nExtraButtons; ++i) {
    m_extraRects[i] = layout.extra[i];
    // The ids run from 100 upwards and must stay within the range 100 to 104 named in the message
    // map, or presses would not arrive.
    m_extraButtons[i].Create(m_extraTexts[i], style, m_extraRects[i], this, kFirstExtraButtonId + i);
    m_extraButtons[i].SetFont(ok->GetFont(), TRUE);
  }
  return result;
}

void CVuPropertySheet::OnExtraButtonRange(UINT id) { OnExtraButton(static_cast<int>(id - kFirstExtraButtonId)); }

int CVuPropertySheet::OnExtraButton(int index) {
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    // A page gets its window when it is first shown, so tabs not yet visited are passed over. The
    // IsKindOf test is what makes the cast below valid.
    if (page && page->GetSafeHwnd() && page->IsKindOf(RUNTIME_CLASS(CVuPropertyPage)))
      static_cast<CVuPropertyPage*>(page)->OnSheetButton(index);
  }
  return GetPageCount();
}
