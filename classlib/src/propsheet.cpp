#include "classlib/propsheet.h"

#include "classlib/module.h"
#include "thread_state.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// ---- pages ----

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId, nullptr) {
  ZeroMemory(&m_psp, sizeof m_psp);
  m_psp.dwSize = sizeof m_psp;
  m_psp.dwFlags = PSP_DEFAULT;
  m_psp.pszTemplate = MAKEINTRESOURCEA(templateId);
  if (captionId && m_strCaption.LoadString(captionId)) {
    m_psp.dwFlags |= PSP_USETITLE;
    // The title points into m_strCaption, so that string has to stay unchanged while the header is
    // in use.
    m_psp.pszTitle = m_strCaption;
  }
}

// DoModal puts the page pointer into lParam. TRUE without a page object, or after a failed
// subclassing, leaves the initial focus to the dialog manager.
INT_PTR CALLBACK AfxPageDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_INITDIALOG) return FALSE;
  // comctl32 hands over its copy of the page header; ours carried the page object in lParam.
  const PROPSHEETPAGEA* psp = reinterpret_cast<const PROPSHEETPAGEA*>(lp);
  CPropertyPage* page = psp ? reinterpret_cast<CPropertyPage*>(psp->lParam) : nullptr;
  if (!page || !page->SubclassWindow(hwnd)) return TRUE;
  return page->OnInitDialog();
}

// Failed data exchange returns FALSE, which OnNotify turns into a refusal to leave the page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lp);
  // Only the sheet, the page's parent, sends the codes below; notifications from controls on the
  // page go to the base class.
  if (!hdr || hdr->hwndFrom != ::GetParent(m_hWnd)) return CDialog::OnNotify(wp, lp, result);
  // OnKillActive and OnQueryCancel say TRUE for "go ahead" while comctl32 reads TRUE as "stop", so
  // their answers are turned round. The answer must also be stored in DWLP_MSGRESULT, where the
  // sheet looks for it.
  switch (hdr->code) {
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: *result = OnKillActive() ? FALSE : TRUE; break;
    case PSN_APPLY: *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET: OnReset(); *result = 0; break;
    case PSN_QUERYCANCEL: *result = OnQueryCancel() ? FALSE : TRUE; break;
    default: return CDialog::OnNotify(wp, lp, result);
  }
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, *result);
  return TRUE;
}

// ---- sheets ----

namespace {
// The point size field of a dialog template that sets its font, or nullptr.
WORD* FontSizeField(void* tmpl) {
  WORD* w = static_cast<WORD*>(tmpl);
  // 0xFFFF in the second WORD marks an extended template, whose style is its fourth DWORD; in the
  // plain form the style comes first.
  const bool extended = w[1] == 0xFFFF;
  const DWORD style = extended ? reinterpret_cast<DWORD*>(w)[3] : reinterpret_cast<DWORD*>(w)[0];
  if (!(style & DS_SETFONT)) return nullptr;
  // The extended header is four DWORDs and five WORDs, 8 + 5 = 13 WORDs; the plain one has two
  // DWORDs and five WORDs, 4 + 5 = 9.
  WORD* p = w + (extended ? 13 : 9);  // past the fixed header
  for (int field = 0; field < 3; ++field) {  // menu, window class, title
    // 0xFFFF announces an ordinal in the next WORD, possible for menu and class but not for the
    // title. Otherwise the field is a string, and an empty one is a single zero WORD.
    if (field < 2 && *p == 0xFFFF) {
      p += 2;
    } else {
      while (*p) ++p;
      ++p;
    }
  }
  return p;
}

// Point size of the first page's template (the thread state's pageFontSize while a sheet is
// made); the sheet measures its pages in its own font, so it takes the pages' (as the class
// library's sheets do), or wide pages would be cut off.
WORD PageFontSize(HINSTANCE res, LPCSTR templateId) {
  HRSRC info = ::FindResourceA(res, templateId, reinterpret_cast<LPCSTR>(RT_DIALOG));
  HGLOBAL data = info ? ::LoadResource(res, info) : nullptr;
  void* tmpl = data ? ::LockResource(data) : nullptr;
  WORD* size = tmpl ? FontSizeField(tmpl) : nullptr;
  // 0 stands for a missing template or one without a font; SheetCallback then leaves the sheet's
  // size alone.
  return size ? *size : 0;
}

int CALLBACK SheetCallback(HWND, UINT msg, LPARAM lp) {
  if (msg == PSCB_PRECREATE && lp) {
    DLGTEMPLATE* tmpl = reinterpret_cast<DLGTEMPLATE*>(lp);
    // No "?" button in the caption: the sheets have no help.
    if (reinterpret_cast<WORD*>(tmpl)[1] == 0xFFFF)  // extended template: style after help id and ex-style
      reinterpret_cast<DWORD*>(tmpl)[3] &= ~static_cast<DWORD>(DS_CONTEXTHELP);
    else
      tmpl->style &= ~static_cast<DWORD>(DS_CONTEXTHELP);
    if (WORD* size = FontSizeField(tmpl))
      if (WORD pageSize = AfxThreadState::Get().pageFontSize) *size = pageSize;
  }
  return 0;
}
}  // namespace

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) {
  m_strCaption.LoadString(captionId);
  CommonConstruct(parent, selectPage);
}

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage) : m_strCaption(caption) {
  CommonConstruct(parent, selectPage);
}

void CPropertySheet::CommonConstruct(CWnd* parent, UINT selectPage) {
  ZeroMemory(&m_psh, sizeof m_psh);
  m_psh.dwSize = sizeof m_psh;
  m_psh.dwFlags = PSH_PROPSHEETPAGE;
  m_pParentWnd = parent;
  m_nSelectPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (page) m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (m_pages[static_cast<size_t>(i)] == page) return i;
  return -1;
}

int CPropertySheet::GetActiveIndex() const {
  // Before the window exists, the answer is the page that was asked for as the start page.
  if (!m_hWnd) return static_cast<int>(m_nSelectPage);
  HWND current = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
  for (int i = 0; i < GetPageCount(); ++i)
    if (current && m_pages[static_cast<size_t>(i)]->m_hWnd == current) return i;
  return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int index) {
  if (!m_hWnd) {
    // The index is not checked here. DoModal replaces one out of range by 0, so -1, stored as a
    // huge unsigned value, opens the first page.
    m_nSelectPage = static_cast<UINT>(index);
    return TRUE;
  }
  return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index)));
}

void CPropertySheet::SetTitle(const char* title) {
  m_strCaption = title;
  if (m_hWnd) SendMessage(PSM_SETTITLEA, 0, reinterpret_cast<LPARAM>(m_strCaption.GetString()));
}

namespace {
std::wstring Wide(const char* text) {
  if (!text) return std::wstring();
  int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  // n includes the NUL: "abc" gives 4, and the resize below cuts the string back to 3.
  std::wstring w(n > 0 ? static_cast<size_t>(n) : 1u, L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, text, -1, &w[0], n);
  w.resize(wcslen(w.c_str()));
  return w;
}

bool IsResourceId(const char* p) { return IS_INTRESOURCE(p); }
}  // namespace

INT_PTR CPropertySheet::DoModal() {
  if (m_pages.empty() || m_hWnd) return -1;
  AfxInitCommonControls();
  HINSTANCE res = AfxGetResourceHandle();
  // The pages are made by comctl32 as Unicode dialogs (CreatePropertySheetPageW semantics), so the
  // Chinese texts of the templates show on any system; the class library talks to them in narrow
  // strings as before.
  m_pageHeaders.clear();
  m_wideTitles.clear();
  m_wideTitles.reserve(m_pages.size() + 1);
  for (CPropertyPage* page : m_pages) {
    const PROPSHEETPAGEA& a = page->m_psp;
    PROPSHEETPAGEW psp;
    ZeroMemory(&psp, sizeof psp);
    psp.dwSize = sizeof psp;
    psp.dwFlags = a.dwFlags;
    psp.hInstance = res;
    psp.pszTemplate = reinterpret_cast<LPCWSTR>(a.pszTemplate);  // a resource id
    if ((a.dwFlags & PSP_USETITLE) && a.pszTitle) {
      if (IsResourceId(a.pszTitle)) {
        psp.pszTitle = reinterpret_cast<LPCWSTR>(a.pszTitle);
      } else {
        m_wideTitles.push_back(Wide(a.pszTitle));
        psp.pszTitle = m_wideTitles.back().c_str();
      }
    }
    psp.pfnDlgProc = AfxPageDlgProc;
    psp.lParam = reinterpret_cast<LPARAM>(page);
    m_pageHeaders.push_back(psp);
  }
  m_psh.dwFlags |= PSH_PROPSHEETPAGE;
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_MODELESS);
  m_psh.hwndParent = AfxGetSafeOwner(m_pParentWnd);
  m_psh.hInstance = res;
  m_psh.pszCaption = m_strCaption;
  m_psh.nPages = static_cast<UINT>(m_pageHeaders.size());
  m_psh.nStartPage = m_nSelectPage < m_psh.nPages ? m_nSelectPage : 0;
  if (m_psh.dwFlags & PSH_USECALLBACK) m_psh.pfnCallback = SheetCallback;
  AfxThreadState::Get().pageFontSize = PageFontSize(res, m_pages.front()->m_psp.pszTemplate);

  PROPSHEETHEADERW psh;
  ZeroMemory(&psh, sizeof psh);
  psh.dwSize = sizeof psh;
  psh.dwFlags = m_psh.dwFlags;
  psh.hwndParent = m_psh.hwndParent;
  psh.hInstance = res;
  m_wideTitles.push_back(Wide(m_strCaption));
  psh.pszCaption = m_wideTitles.back().c_str();
  psh.nPages = m_psh.nPages;
  psh.nStartPage = m_psh.nStartPage;
  psh.ppsp = m_pageHeaders.data();
  psh.pfnCallback = m_psh.pfnCallback;

  AfxHookWindowCreate(this);
  INT_PTR r = ::PropertySheetW(&psh);
  AfxUnhookWindowCreate();
  // comctl32 ends with a positive value only when OK applied every page.
  if (r < 0) return -1;
  return r > 0 ? IDOK : IDCANCEL;
}

// Default passes the message on, so that comctl32 can do its own setup of the sheet.
BOOL CPropertySheet::OnInitDialog() { return static_cast<BOOL>(Default()); }

BOOL CPropertySheet::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (msg == WM_INITDIALOG) {
    *result = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(msg, wp, lp, result);
}
