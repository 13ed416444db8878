// QuicklySetting: read the device, let the user give its address in the quick setting dialog,
// then write and apply the fixed working setting.
#include <memory>

#include "exports/Operations.h"
#include "device/WriteAndApply.h"
#include "profile/ModelProfile.h"
#include "quick/FastSetting.h"
#include "zenta/setting_api.h"

namespace zenta {

void RunQuicklySetting(DeviceEntry& entry, CPluginApp& app) {
  const ModelProfile& model = ThisModel();
  CFastSetting dialog(nullptr);
  dialog.m_records = std::make_unique<DeviceRecords>(model);
  DeviceRecords& records = *dialog.m_records;
  if (!records.Valid()) {
    entry.Result = -1;
    return;
  }
  int netCount = model.NetCount, socketCount = model.SocketCount, portCount = model.PortSettingCount;
  if (!GetZentaSetting(&entry, &records.Net(), &netCount, records.Sockets(), &socketCount, records.Ports(),
                       &portCount, model.quick.get)) {
    entry.Result = -1;
    return;
  }
  if (dialog.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  WriteAndApply(entry, records, {model.quick.set, model.quick.apply}, app);
}

}  // namespace zenta
