/*
 * Builds the two batch sheets over one shared base, which owns the batch records and hands its
 * pages a view of them; the derived classes differ only in the sheet kind they pass on.
 */
#include "sheets/BatchSheet.h"

IMPLEMENT_DYNAMIC(CBatchSheet, CVuPropertySheet)
IMPLEMENT_DYNAMIC(CPropBatch1, CBatchSheet)
IMPLEMENT_DYNAMIC(CPropBatch2, CBatchSheet)

CBatchSheet::CBatchSheet(const char* caption, CWnd* parent, UINT selectPage, zenta::SheetKind kind)
    : CVuPropertySheet(caption, parent, selectPage) {
  // The pages are built while m_records is still null, since the records are assigned only after
  // construction.
  m_pages.Build(kind, *this, *this);
}

CBatchSheet::~CBatchSheet() = default;

zenta::SheetRecords CBatchSheet::Records() {
  zenta::SheetRecords records;
  records.batch = m_records.get();
  return records;
}

CPropBatch1::CPropBatch1(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropBatch1(zenta::StringOf(captionId), parent, selectPage) {}

CPropBatch1::CPropBatch1(const char* caption, CWnd* parent, UINT selectPage)
    : CBatchSheet(caption, parent, selectPage, zenta::SheetKind::Batch1) {}

CPropBatch2::CPropBatch2(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropBatch2(zenta::StringOf(captionId), parent, selectPage) {}

CPropBatch2::CPropBatch2(const char* caption, CWnd* parent, UINT selectPage)
    : CBatchSheet(caption, parent, selectPage, zenta::SheetKind::Batch2) {}
