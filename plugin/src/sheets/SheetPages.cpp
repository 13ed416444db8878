/*
 * Creates the pages of a sheet, keeps ownership of them and adds the visible ones to the sheet,
 * leading pages before port pages.
 */
#include "sheets/SheetPages.h"

#include "profile/ModelProfile.h"

namespace zenta {

namespace {
// Setting2 and Batch2 keep their first port page even when the profile hides it.
bool HidesFirstPort(SheetKind kind, const ModelProfile& model) {
  return model.HidesFirstPortPage &&
         (kind == SheetKind::Setting1 || kind == SheetKind::Status || kind == SheetKind::Batch1);
}
}  // namespace

void SheetPages::Build(SheetKind kind, CVuPropertySheet& sheet, RecordSheet& records) {
  const ModelProfile& model = ThisModel();
  const LineageKit& lineage = ThisLineage();
  sheet.SetButtonShift(model.buttonShift == ButtonShift::None ? 0 : CVuPropertySheet::kQuarterOfOk);
  m_leading = lineage.LeadingPageCount(kind);
  for (int i = 0; i < m_leading; ++i) {
    m_pages.push_back(lineage.LeadingPage(kind, i));
    m_pages.back()->SetRecordSheet(&records);
    sheet.AddPage(m_pages.back().get());
  }
  const int ports = kind == SheetKind::Status ? model.StatusPortPages : model.PortCount;
  for (int p = 0; p < ports; ++p) {
    m_pages.push_back(lineage.PortPage(kind, p));
    m_pages.back()->SetRecordSheet(&records);
    // With 2 leading pages and 4 ports, a hidden first port leaves 5 pages in the sheet while
    // PortPageCount still gives 4.
    if (p == 0 && HidesFirstPort(kind, model)) continue;  // created, owned, never shown
    sheet.AddPage(m_pages.back().get());
  }
}

}  // namespace zenta
