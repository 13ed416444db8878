// The batch sheets of BatchSetting1 (CPropBatch1, every serial parameter) and BatchSetting2
// (CPropBatch2, fixed line parameters): the batch records and the pages the lineage supplies
// (the network page and a port page per port).
#pragma once
#include <memory>

#include "device/BatchRecords.h"
#include "framework/vu_property_sheet.h"
#include "pages/SheetRecords.h"
#include "sheets/SheetPages.h"

class CBatchSheet : public CVuPropertySheet, public zenta::RecordSheet {
  DECLARE_DYNAMIC(CBatchSheet)

 public:
  ~CBatchSheet() override;

  // Set by the export before the sheet is shown; the sheet owns the records.
  std::unique_ptr<zenta::BatchRecords> m_records;
  int DeviceCount() const { return m_records ? m_records->DeviceCount() : 0; }

  zenta::SheetRecords Records() override;

 protected:
  CBatchSheet(const char* caption, CWnd* parent, UINT selectPage, zenta::SheetKind kind);

 private:
  zenta::SheetPages m_pages;
};

class CPropBatch1 : public CBatchSheet {
  DECLARE_DYNAMIC(CPropBatch1)

 public:
  CPropBatch1(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  CPropBatch1(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};

class CPropBatch2 : public CBatchSheet {
  DECLARE_DYNAMIC(CPropBatch2)

 public:
  CPropBatch2(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  CPropBatch2(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};
