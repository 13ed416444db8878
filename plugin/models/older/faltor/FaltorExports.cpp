// The ten exports of Faltor.dll: one record of each kind per device (the batch: one network
// record per device), Faltor's sheets and dialogs, and the lineage's write pattern; only the two
// setting exports are Faltor's own, the others are the lineage's with Faltor's sheets.
#include <cstring>

#include "FaltorSheets.h"
#include "OlderExports.h"
#include "app/PluginApp.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "device/CommitSettings.h"

using zenta::DeviceEntry;

namespace faltor {

namespace {

// The sheet shows and edits the entry's name, which is sent to the device after OK.
void RunSetting(DeviceEntry& entry, older::CSettingSheet& sheet, const zenta::SettingTimeouts& t,
                bool allocationFailureIsMinusOne, zenta::TwoWritesVariant variant) {
  if (!older::ReadSettingSheet(entry, sheet, t, {allocationFailureIsMinusOne, true}, IDS_LOAD_DEFAULT, IDS_SAVE_DEFAULT))
    return;
  memcpy(sheet.m_name, entry.Name, sizeof(sheet.m_name));
  sheet.m_name[sizeof(sheet.m_name) - 1] = '\0';
  if (sheet.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  zenta::CPluginApp& app = zenta::ThisApp();
  zenta::StoreDeviceName(entry, sheet.m_name, t.name, app);
  zenta::WriteTwice(entry, {sheet.Net(), sheet.Socket(), sheet.Port()}, {t.set, t.apply}, variant, app);
}

}  // namespace

void Setting1(DeviceEntry& entry) {
  CPropSetting1 sheet(older::LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting1, true, zenta::TwoWritesVariant::Standard);
}

void Setting2(DeviceEntry& entry) {
  CPropSetting2 sheet(older::LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting2, false, zenta::TwoWritesVariant::SingleApply);
}

}  // namespace faltor

// ---- the export table: every export switches to this plug-in's module state ---------------------

#define OLDER_PLUGIN faltor
#define OLDER_EXPORT_FRAME() ZENTA_EXPORT_FRAME()
#include "OlderExportTable.h"
