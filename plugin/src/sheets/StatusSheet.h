// The status sheet of QueryStatus: the device's status records in the model's counts, re-read
// every poll period while the sheet is open, and the pages the lineage supplies to show them.
#pragma once
#include <memory>

#include "device/StatusRecords.h"
#include "framework/vu_property_sheet.h"
#include "pages/SheetRecords.h"
#include "sheets/SheetPages.h"
#include "zenta/records.h"

class CPropQuery : public CVuPropertySheet, public zenta::RecordSheet {
  DECLARE_DYNAMIC(CPropQuery)

 public:
  static constexpr UINT_PTR kPollTimerId = 1;

  CPropQuery(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  CPropQuery(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropQuery() override;

  // Allocates the zero-filled status records in the model's record counts; false when one
  // allocation fails.
  bool AllocateRecords();
  // Reads the status into the records (the export's first read and every poll).
  bool ReadStatus(const zenta::DeviceEntry& device, int timeoutMs);
  // Takes the identity of the device the poll asks for.
  void SetDevice(const zenta::DeviceEntry& entry);

  zenta::SheetRecords Records() override;

  zenta::DeviceInfo m_deviceInfo = {};
  char m_identifier[20] = {};
  char m_name[20] = {};

  BOOL OnInitDialog() override;

 protected:
  void OnTimer(UINT_PTR id);
  void OnDestroy();

 private:

  // What the poll hands the device library: a whole zero-filled entry with only the identifier.
  zenta::DeviceEntry m_pollEntry = {};
  std::unique_ptr<zenta::StatusRecords> m_records;
  UINT_PTR m_timer = 0;
  zenta::SheetPages m_pages;

  DECLARE_MESSAGE_MAP()
};
