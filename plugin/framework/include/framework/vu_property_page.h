// CVuPropertyPage: the base of every page of the plug-ins' sheets. It carries the 0-based serial
// port index and the tab title, and four hooks through which a page moves data between its
// sheet's records and its controls:
//   ShowRecords          sheet records -> page members and controls
//   SaveRecords          page controls and members -> sheet records
//   UpdateControlStates  enable or disable controls from the current selections
//   OnSheetButton        the sheet's extra button of that index was pressed
// All four do nothing here. The usual page: OnInitDialog runs the base's and then ShowRecords;
// OnOK runs SaveRecords and then the base's; OnSheetButton calls ShowOrSaveForSheetButton.
#pragma once
#include "classlib/ddx.h"
#include "classlib/propsheet.h"

class CVuPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CVuPropertyPage)

 public:
  explicit CVuPropertyPage(UINT templateId);
  CVuPropertyPage(UINT templateId, int portIndex);

  int GetPortIndex() const { return m_nPortIndex; }
  const CString& GetTitle() const { return m_strTitle; }

  virtual void ShowRecords() {}
  virtual void SaveRecords() {}
  virtual void UpdateControlStates() {}
  virtual void OnSheetButton(int index) {}

 protected:
  void DoDataExchange(CDataExchange* dx) override { CPropertyPage::DoDataExchange(dx); }
  // For port pages, from their constructor: the tab text becomes the string `titleId`
  // (e.g. "Serial port %d parameter setting") formatted with port index + 1.
  void SetPortTitle(UINT titleId);
  // The sheet-button rule of the setting pages: only with a window and a parent, index 0 calls
  // ShowRecords, index 1 SaveRecords, other indexes nothing.
  void ShowOrSaveForSheetButton(int index);
  // Leaves every combo box of the page without a selection. A drop list keeps its selection when
  // no item begins with the text loaded into it; cleared first, a reload (Load Default, a status
  // poll) shows what a first showing shows: no selection for a value the list lacks.
  void ClearComboSelections();

  int m_nPortIndex;
  CString m_strTitle;
};
