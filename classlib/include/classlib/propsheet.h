// CPropertySheet and CPropertyPage over comctl32's modal property sheets.
//
// What the sheet guarantees (the dialogs rely on it):
// - A page has a window from the first time it is shown until the sheet closes; pages never shown
//   have none.
// - Leaving a page runs its OnKillActive (UpdateData(TRUE): validation); a failure keeps the page.
// - OK: the active page is validated first (a failure keeps the sheet open on it); then every page
//   that has a window gets the apply notification, whose default runs the page's OnOK; DoModal
//   returns IDOK.
// - Cancel, Escape and the close box: OnCancel of the pages with windows, nothing applied;
//   DoModal returns IDCANCEL.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "classlib/dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  // captionId: a string id for the tab text (0: the template's caption).
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);

  // The page header handed to comctl32; pages may adjust flags and title before the sheet opens.
  PROPSHEETPAGEA m_psp;

  virtual BOOL OnSetActive() { return TRUE; }
  // Validates the page: UpdateData(TRUE).
  virtual BOOL OnKillActive();
  // The apply notification: runs OnOK and accepts.
  virtual BOOL OnApply();
  // Cancel: runs OnCancel.
  virtual void OnReset();
  virtual BOOL OnQueryCancel() { return TRUE; }
  // Pages do not end the sheet; both do nothing here.
  void OnOK() override {}
  void OnCancel() override {}

 protected:
  BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

 private:
  CString m_strCaption;
  friend class CPropertySheet;
  friend INT_PTR CALLBACK AfxPageDlgProc(HWND, UINT, WPARAM, LPARAM);
};

INT_PTR CALLBACK AfxPageDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

  // The sheet header; DoModal fills pages, caption, owner and instance before showing it.
  PROPSHEETHEADERA m_psh;

  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;
  // While the sheet is open.
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  BOOL SetActivePage(int index);
  HWND GetTabControl() const { return reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL)); }
  void SetTitle(const char* title);

  // IDOK when the sheet was closed with OK, IDCANCEL otherwise, -1 when it could not be shown.
  virtual INT_PTR DoModal();
  // Runs comctl32's initialisation of the sheet; derived sheets lay out their controls after it.
  virtual BOOL OnInitDialog();

 protected:
  BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

 private:
  void CommonConstruct(CWnd* parent, UINT selectPage);
  std::vector<CPropertyPage*> m_pages;
  // The headers handed to comctl32: wide, so that the dialog templates' texts keep their
  // characters whatever the system code page (the narrow headers above are converted).
  std::vector<PROPSHEETPAGEW> m_pageHeaders;
  std::vector<std::wstring> m_wideTitles;
  CString m_strCaption;
  CWnd* m_pParentWnd = nullptr;
  UINT m_nSelectPage = 0;
};
