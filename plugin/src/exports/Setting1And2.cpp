// Setting1 and Setting2: read the device, let the user edit it in the settings sheet, store its
// name, write and apply.
#include <cstring>
#include <memory>

#include "app/PluginApp.h"
#include "exports/DuplicateCheck.h"
#include "exports/Operations.h"
#include "pages/LineageKit.h"
#include "device/CommitSettings.h"
#include "sheets/SettingSheet.h"
#include "zenta/setting_api.h"

namespace zenta {

namespace {

enum class AllocationFailure { MinusOne, Unchanged };

// Reads the device into the sheet; false (with Result set) when the export must end.
bool ReadDevice(DeviceEntry& entry, CSettingSheet& sheet, const SettingTimeouts& t, AllocationFailure onAlloc) {
  const ModelProfile& model = ThisModel();
  sheet.m_records = std::make_unique<DeviceRecords>(model);
  if (!sheet.m_records->Valid()) {
    if (onAlloc == AllocationFailure::MinusOne) entry.Result = -1;
    return false;
  }
  int netCount = model.NetCount, socketCount = model.SocketCount, portCount = model.PortSettingCount;
  if (!GetZentaSetting(&entry, sheet.Net(), &netCount, sheet.Sockets(), &socketCount, sheet.Ports(), &portCount,
                       t.get) ||
      !GetDeviceInfo(&entry, &sheet.m_deviceInfo, t.info)) {
    entry.Result = -1;
    return false;
  }
  memcpy(sheet.m_identifier, entry.Identifier, sizeof(sheet.m_identifier));
  memcpy(sheet.m_name, entry.Name, sizeof(sheet.m_name));
  sheet.m_name[sizeof(sheet.m_name) - 1] = '\0';
  const FamilyStrings& strings = ThisLineage().Strings();
  sheet.AddButton(strings.loadDefault);
  sheet.AddButton(strings.saveDefault);
  return true;
}

CString Caption() { return StringOf(ThisLineage().Strings().settingCaption); }

// The model's duplicate rule of this export; on a hit the entry gets the model's result.
bool StopsOnDuplicate(DuplicateRule rule, CSettingSheet& sheet, DeviceEntry& entry) {
  const ModelProfile& model = ThisModel();
  if (!StopsOnDuplicatePort(rule, model.duplicates.settingMessage, sheet.Sockets())) return false;
  if (model.duplicates.result == DuplicateResult::MinusOne) entry.Result = -1;
  return true;
}

}  // namespace

void RunSetting1(DeviceEntry& entry, CPluginApp& app) {
  const ModelProfile& model = ThisModel();
  CPropSetting1 sheet(Caption(), nullptr, 0);
  if (!ReadDevice(entry, sheet, model.setting1, AllocationFailure::MinusOne)) return;
  if (sheet.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  if (StopsOnDuplicate(model.duplicates.setting1, sheet, entry)) return;
  CommitSettings(entry, *sheet.m_records, sheet.m_name, model.setting1, app);
}

void RunSetting2(DeviceEntry& entry, CPluginApp& app) {
  const ModelProfile& model = ThisModel();
  CPropSetting2 sheet(Caption(), nullptr, 0);
  if (!ReadDevice(entry, sheet, model.setting2, AllocationFailure::Unchanged)) return;
  if (sheet.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  if (StopsOnDuplicate(model.duplicates.setting2, sheet, entry)) return;
  CommitSettings(entry, *sheet.m_records, sheet.m_name, model.setting2, app);
}

}  // namespace zenta
