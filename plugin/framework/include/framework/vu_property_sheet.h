// CVuPropertySheet: the base of every sheet of the plug-ins: no Apply and no Help button, and up
// to five extra buttons left of OK and Cancel (command ids 100 to 104). Pressing one calls
// OnExtraButton(index), which hands the index to every page that has a window.
#pragma once
#include "classlib/controls.h"
#include "classlib/propsheet.h"

class CVuPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CVuPropertySheet)

 public:
  static constexpr int kMaxExtraButtons = 5;
  static constexpr UINT kFirstExtraButtonId = 100;

  CVuPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  CVuPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

  // Stores the text of the next extra button; 0 (nothing stored) when five are stored already.
  // The buttons are created when the sheet opens: a text added later does not appear.
  BOOL AddButton(const char* text);
  BOOL AddButton(UINT stringId);
  int GetExtraButtonCount() const { return m_nExtraButtons; }

  // Adds PSH_NOAPPLYNOW and PSH_USECALLBACK, removes PSH_HASHELP; IDOK when closed with OK.
  INT_PTR DoModal() override;
  // The base's initialisation, then the button layout of LayoutButtons and the extra buttons.
  BOOL OnInitDialog() override;
  // Calls OnSheetButton(index) of every page, first to last, that has a window; returns the
  // number of pages.
  virtual int OnExtraButton(int index);

  // OK and Cancel widened by the shift d (kQuarterOfOk: a quarter of OK's width): Cancel's left
  // edge moves left by d, OK's left edge by 2d and its right edge by d; the extra buttons stand
  // right to left from OK, button 0 nearest, as wide as the new OK and spaced as OK and Cancel.
  static constexpr int kQuarterOfOk = -1;
  struct ButtonLayout {
    CRect ok, cancel;
    CRect extra[kMaxExtraButtons];
  };
  static ButtonLayout LayoutButtons(const CRect& ok, const CRect& cancel, int extraCount, int shift = kQuarterOfOk);

  // The shift OnInitDialog lays the buttons out with (kQuarterOfOk unless a sheet sets another).
  void SetButtonShift(int shift) { m_nButtonShift = shift; }

 protected:
  void OnExtraButtonRange(UINT id);
  void OnSize(UINT type, int cx, int cy) { CWnd::OnSize(type, cx, cy); }
  void OnGetMinMaxInfo(MINMAXINFO* info) { CWnd::OnGetMinMaxInfo(info); }

  int m_nExtraButtons = 0;
  int m_nButtonShift = kQuarterOfOk;
  CButton m_extraButtons[kMaxExtraButtons];
  CString m_extraTexts[kMaxExtraButtons];
  CRect m_extraRects[kMaxExtraButtons];

  DECLARE_MESSAGE_MAP()
};
