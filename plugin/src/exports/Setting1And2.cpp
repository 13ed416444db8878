// Setting1 and Setting2: read the device, let the user edit it in the settings sheet, store its
// name, write and apply.
#include <cstring>
#include <memory>

#include "app/PluginApp.h"
#include "exports/DuplicateCheck.h"
#include "exports/Operations.h"
#include "pages/LineageKit.h"
#include "device/WriteAndApply.h"
#include "sheets/SettingSheet.h"
#include "zenta/setting_api.h"

namespace zenta {

namespace {

enum class Failure { MinusOne, Unchanged };

// Reads the device into the sheet; false (with Result set) when the export must end.
bool ReadDevice(DeviceEntry& entry, CSettingSheet& sheet, const SettingTimeouts& t, Failure onAlloc, Failure onRead) {
  const ModelProfile& model = ThisModel();
  sheet.m_records = std::make_unique<DeviceRecords>(model);
  if (!sheet.m_records->Valid()) {
    if (onAlloc == Failure::MinusOne) entry.Result = -1;
    return false;
  }
  int netCount = model.NetCount, socketCount = model.SocketCount, portCount = model.PortSettingCount;
  if (!GetZentaSetting(&entry, sheet.Net(), &netCount, sheet.Sockets(), &socketCount, sheet.Ports(), &portCount,
                       t.get) ||
      !GetDeviceInfo(&entry, &sheet.m_deviceInfo, t.info)) {
    if (onRead == Failure::MinusOne) entry.Result = -1;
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

// After OK: the edited name is kept as the lineage keeps it, then the records are written.
void Commit(DeviceEntry& entry, CSettingSheet& sheet, const SettingTimeouts& t, CPluginApp& app, bool setting2) {
  const LineageKit& lineage = ThisLineage();
  lineage.StoreName(entry, sheet.m_name, t.name, app);
  WriteDevice(lineage.Operations().writes, entry, *sheet.m_records, {t.set, t.apply}, app, setting2);
}

}  // namespace

void RunSetting1(DeviceEntry& entry, CPluginApp& app) {
  const ModelProfile& model = ThisModel();
  CPropSetting1 sheet(Caption(), nullptr, 0);
  if (!ReadDevice(entry, sheet, model.setting1, Failure::MinusOne, Failure::MinusOne)) return;
  if (sheet.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  if (StopsOnDuplicate(model.duplicates.setting1, sheet, entry)) return;
  Commit(entry, sheet, model.setting1, app, false);
}

void RunSetting2(DeviceEntry& entry, CPluginApp& app) {
  const ModelProfile& model = ThisModel();
  CPropSetting2 sheet(Caption(), nullptr, 0);
  const Failure onRead = ThisLineage().Operations().setting2ReadFailureKeepsResult ? Failure::Unchanged : Failure::MinusOne;
  if (!ReadDevice(entry, sheet, model.setting2, Failure::Unchanged, onRead)) return;
  if (sheet.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  if (StopsOnDuplicate(model.duplicates.setting2, sheet, entry)) return;
  Commit(entry, sheet, model.setting2, app, true);
}

}  // namespace zenta
