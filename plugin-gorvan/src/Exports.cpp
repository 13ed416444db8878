// The ten exports of Gorvan.dll: one record of each kind per device (the batch: one network record
// per device), Gorvan's sheets and dialogs, and the lineage's write pattern; only the two setting
// exports are Gorvan's own, the others are the lineage's with Gorvan's sheets. Unlike the other
// plug-ins they do not switch the class library's module state: Gorvan's class library is linked
// into it and finds its templates, menus and strings without the switch. The device name is never sent: the
// information page keeps it in "name.dat", and the tail of a successful apply reads it back.
#include <cstring>

#include "GorvanSheets.h"
#include "OlderExports.h"
#include "app/PluginApp.h"
#include "profile/ModelProfile.h"
#include "resource.h"

using zenta::DeviceEntry;

namespace gorvan {

namespace {

void RunSetting(DeviceEntry& entry, older::CSettingSheet& sheet, const zenta::SettingTimeouts& t,
                older::ReadFailures failures, zenta::TwoWritesVariant variant) {
  if (!older::ReadSettingSheet(entry, sheet, t, failures, IDS_LOAD_DEFAULT, IDS_SAVE_DEFAULT)) return;
  memcpy(sheet.m_identifier, entry.Identifier, sizeof(sheet.m_identifier));
  sheet.m_identifier[sizeof(sheet.m_identifier) - 1] = '\0';
  if (sheet.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  zenta::WriteTwice(entry, {sheet.Net(), sheet.Socket(), sheet.Port()}, {t.set, t.apply}, variant,
                     zenta::ThisApp());
}

}  // namespace

void Setting1(DeviceEntry& entry) {
  CPropSetting1 sheet(older::LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting1, {true, true}, zenta::TwoWritesVariant::Standard);
}

// A device that cannot be read leaves the host's Result as it was.
void Setting2(DeviceEntry& entry) {
  CPropSetting2 sheet(older::LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting2, {false, false}, zenta::TwoWritesVariant::SingleApply);
}

}  // namespace gorvan

// ---- the export table: the frame keeps the caller's module state (Gorvan's profile row) ---------

#define OLDER_PLUGIN gorvan
#define OLDER_EXPORT_FRAME() ZENTA_EXPORT_FRAME()
#include "OlderExportTable.h"
