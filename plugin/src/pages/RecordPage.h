// The conventions of every page of the sheets: its records come from the sheet that built it,
// shown on first display, saved on OK, and the sheet's extra buttons (0 shows the records again,
// 1 saves them).
#pragma once
#include "framework/vu_property_page.h"
#include "pages/SheetRecords.h"

class CRecordPage : public CVuPropertyPage {
  DECLARE_DYNAMIC(CRecordPage)

 public:
  explicit CRecordPage(UINT templateId) : CVuPropertyPage(templateId) {}
  CRecordPage(UINT templateId, int portIndex) : CVuPropertyPage(templateId, portIndex) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSheetButton(int index) override;

  // The sheet whose records the page shows and edits (not owned); set when the sheet builds it.
  void SetRecordSheet(zenta::RecordSheet* sheet) { m_sheet = sheet; }

 protected:
  // The records of the page's sheet; every pointer is null without a sheet.
  zenta::SheetRecords Records() const { return m_sheet ? m_sheet->Records() : zenta::SheetRecords{}; }

 private:
  zenta::RecordSheet* m_sheet = nullptr;
};
