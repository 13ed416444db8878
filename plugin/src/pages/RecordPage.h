// The conventions of every setting and batch page: shown records on first display, saved on OK,
// and the sheet's extra buttons (0 shows the records again, 1 saves them).
#pragma once
#include "framework/vu_property_page.h"

class CRecordPage : public CVuPropertyPage {
  DECLARE_DYNAMIC(CRecordPage)

 public:
  explicit CRecordPage(UINT templateId) : CVuPropertyPage(templateId) {}
  CRecordPage(UINT templateId, int portIndex) : CVuPropertyPage(templateId, portIndex) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSheetButton(int index) override;
};
