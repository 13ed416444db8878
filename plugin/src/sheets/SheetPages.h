// The pages of one sheet as the lineage supplies them: owned here, added to the sheet in order,
// the port pages counted from the profile (the status sheet's own count, and the first port's
// page left out where the profile hides it), each told where its records are.
#pragma once
#include <memory>
#include <vector>

#include "framework/vu_property_sheet.h"
#include "pages/LineageKit.h"
#include "pages/RecordPage.h"
#include "pages/SheetRecords.h"

namespace zenta {

class SheetPages {
 public:
  // Creates every page of `kind` over the records of `records` and adds those the sheet shows;
  // sets the sheet's button shift.
  void Build(SheetKind kind, CVuPropertySheet& sheet, RecordSheet& records);

  // Port pages created for the sheet, shown or not.
  int PortPageCount() const { return static_cast<int>(m_pages.size()) - m_leading; }

 private:
  std::vector<std::unique_ptr<CRecordPage>> m_pages;
  int m_leading = 0;
};

}  // namespace zenta
