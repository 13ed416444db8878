// What a sheet hands the pages it holds: its records, of its own kind, and the identity of its
// device. A page asks its sheet through this interface (CRecordPage::Records), never by the
// sheet's class; the sheet hands itself to every page when it builds them (SheetPages::Build).
#pragma once
#include "zenta/records.h"

namespace zenta {

class BatchRecords;
class DeviceRecords;
class StatusRecords;

struct SheetRecords {
  DeviceRecords* settings = nullptr;      // the settings sheets: one device's setting records
  BatchRecords* batch = nullptr;          // the batch sheets
  StatusRecords* status = nullptr;        // the status sheet
  const DeviceInfo* deviceInfo = nullptr;  // settings and status sheets
  char (*name)[20] = nullptr;              // settings and status sheets: the device's name field
  const char (*identifier)[20] = nullptr;  // settings and status sheets: the device's identifier
};

class RecordSheet {
 public:
  virtual SheetRecords Records() = 0;

 protected:
  ~RecordSheet() = default;
};

}  // namespace zenta
