// The operations the exports of the older lineage share: each builds and runs its sheet or
// dialog with one record of each kind (the batch: one network record per device) and writes with
// the two-writes rule. A plug-in's export table calls these with its own sheets.
#pragma once
#include "BatchSheet.h"
#include "defaults/DefaultsFile.h"
#include "SettingSheet.h"
#include "StatusSheet.h"
#include "device/WriteAndApply.h"
#include "profile/ModelProfile.h"

namespace older {

// The caption string of a sheet.
CString LoadText(UINT id);

// What a setting export does when it cannot read the device: Result -1, or Result unchanged.
struct ReadFailures {
  bool allocationIsMinusOne;
  bool readIsMinusOne;
};

// Allocates the sheet's records and reads the device into them and into its DeviceInfo, then
// adds the sheet's two extra buttons (strings `loadDefault`, `saveDefault`). False when the
// export must end (Result set as `failures` says).
bool ReadSettingSheet(zenta::DeviceEntry& entry, CSettingSheet& sheet, const zenta::SettingTimeouts& t,
                      ReadFailures failures, UINT loadDefault, UINT saveDefault);

void RunQuicklySetting(zenta::DeviceEntry& entry);
void RunDefaultSetting(zenta::DeviceEntry& entry, zenta::DefaultsKeys keys);
void RunSetWebPwd(zenta::DeviceEntry& entry);
// `allocationFailure`: every entry's Result when the records cannot be allocated.
void RunBatch(CBatchSheet& sheet, zenta::DeviceEntry* entries, int count, int allocationFailure,
              const zenta::BatchTimeouts& t);
void RunQueryStatus(zenta::DeviceEntry& entry, CStatusSheet& sheet);

}  // namespace older
