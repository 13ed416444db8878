// The page base of the older single-port lineage (COlderPropertyPage).
//
// A page of this lineage fills its controls from its sheet's records in its own OnInitDialog and
// writes them back in its own OnOK; the status pages show the records in OnInitDialog and in
// ShowRecords. Of the framework page's hooks only ShowRecords and OnSheetButton are used: the
// sheet's extra button 0 reloads a page from the records, 1 stores the page into them (only the
// pages that override OnSheetButton act on them). The page has no port index and no title, so its
// tab shows its template's caption. Its records come from the sheet that built it (Records()):
// every pointer is null without a sheet, and then the page shows and stores nothing.
#pragma once
#include "pages/RecordPage.h"

namespace older {

class COlderPropertyPage : public ::CRecordPage {
  DECLARE_DYNAMIC(COlderPropertyPage)

 public:
  explicit COlderPropertyPage(UINT templateId) : ::CRecordPage(templateId) {}

  // The framework page's own: the page loads and stores its records itself.
  BOOL OnInitDialog() override { return ::CVuPropertyPage::OnInitDialog(); }
  void OnOK() override { ::CVuPropertyPage::OnOK(); }
  void OnSheetButton(int) override {}
};

}  // namespace older
