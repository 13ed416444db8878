// QueryStatus: read the device's status and show it in the status sheet, which keeps polling it
// while open. Nothing is written to the device.
#include "exports/Operations.h"
#include "profile/ModelProfile.h"
#include "pages/LineageKit.h"
#include "sheets/StatusSheet.h"
#include "zenta/setting_api.h"

namespace zenta {

void RunQueryStatus(DeviceEntry& entry, CPluginApp&) {
  const QueryTimeouts& t = ThisModel().query;
  CPropQuery sheet(StringOf(ThisLineage().Strings().statusCaption), nullptr, 0);
  if (!sheet.AllocateRecords()) return;
  if (!sheet.ReadStatus(entry, t.status) || !GetDeviceInfo(&entry, &sheet.m_deviceInfo, t.info)) {
    entry.Result = -1;
    return;
  }
  sheet.SetDevice(entry);
  sheet.DoModal();
}

}  // namespace zenta
