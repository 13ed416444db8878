// QuicklySetting: read the device, let the user give its address in the quick setting dialog,
// then write and apply the fixed working setting.
#include <memory>

#include "device/WriteAndApply.h"
#include "exports/Operations.h"
#include "pages/LineageKit.h"
#include "profile/ModelProfile.h"
#include "zenta/setting_api.h"

namespace zenta {

void RunQuicklySetting(DeviceEntry& entry, CPluginApp& app) {
  const ModelProfile& model = ThisModel();
  auto owned = std::make_unique<DeviceRecords>(model);
  DeviceRecords& records = *owned;
  if (!records.Valid()) {
    entry.Result = -1;
    return;
  }
  std::unique_ptr<CDialog> dialog = ThisLineage().QuickSettingDialog(std::move(owned));
  int netCount = model.NetCount, socketCount = model.SocketCount, portCount = model.PortSettingCount;
  if (!GetZentaSetting(&entry, &records.Net(), &netCount, records.Sockets(), &socketCount, records.Ports(),
                       &portCount, model.quick.get)) {
    entry.Result = -1;
    return;
  }
  if (dialog->DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  WriteDevice(ThisLineage().Operations().writes, entry, records, {model.quick.set, model.quick.apply}, app);
}

}  // namespace zenta
