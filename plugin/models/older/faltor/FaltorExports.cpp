// The ten exports of Faltor.dll: one record of each kind per device (the batch: one network
// record per device), Faltor's sheets and dialogs, and the lineage's write pattern.
#include <cstring>

#include "FaltorSheets.h"
#include "OlderExports.h"
#include "app/PluginApp.h"
#include "exports/ExportFrame.h"
#include "exports/HostState.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "settings/CommitSettings.h"

using zenta::DeviceEntry;

namespace faltor {

namespace {

// The sheet shows and edits the entry's name, which is sent to the device after OK.
void RunSetting(DeviceEntry& entry, older::CSettingSheet& sheet, const zenta::SettingTimeouts& t,
                bool allocationFailureIsMinusOne, older::WriteVariant variant) {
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
  older::WriteDevice(entry, {sheet.Net(), sheet.Socket(), sheet.Port()}, {t.set, t.apply, 0}, variant, app);
}

}  // namespace

void Setting1(DeviceEntry& entry) {
  CPropSetting1 sheet(older::LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting1, true, older::WriteVariant::Standard);
}

void Setting2(DeviceEntry& entry) {
  CPropSetting2 sheet(older::LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting2, false, older::WriteVariant::SingleApply);
}

void QuicklySetting(DeviceEntry& entry) { older::RunQuicklySetting(entry); }
void DefaultSetting(DeviceEntry& entry) { older::RunDefaultSetting(entry, kDefaultsKeys); }
void SetWebPwd(DeviceEntry& entry) { older::RunSetWebPwd(entry); }

void BatchSetting1(DeviceEntry* entries, int count) {
  CPropBatch1 sheet(older::LoadText(IDS_BATCH_CAPTION));
  older::RunBatch(sheet, entries, count, -2, zenta::ThisModel().batch1);
}

void BatchSetting2(DeviceEntry* entries, int count) {
  CPropBatch2 sheet(older::LoadText(IDS_BATCH_CAPTION));
  older::RunBatch(sheet, entries, count, -1, zenta::ThisModel().batch2);
}

void QueryStatus(DeviceEntry& entry) {
  CPropQuery sheet(older::LoadText(IDS_STATUS_CAPTION));
  older::RunQueryStatus(entry, sheet);
}

}  // namespace faltor

// ---- the export table (plain and decorated names: exports.def) -----------------------------------

ZENTA_EXPORT void __stdcall SetParentWnd(CWnd* window) {
  ZENTA_EXPORT_FRAME();
  zenta::SetHostWindow(window);
}

ZENTA_EXPORT void __stdcall SetMessageListbox(void* value) {
  ZENTA_EXPORT_FRAME();
  zenta::SetMessageListboxValue(value);
}

// A missing entry is ignored: there is nowhere to report a result.
#define FALTOR_OPERATION(name)                           \
  ZENTA_EXPORT void __stdcall name(DeviceEntry* entry) { \
    ZENTA_EXPORT_FRAME();                                \
    if (entry) faltor::name(*entry);                     \
  }

FALTOR_OPERATION(DefaultSetting)
FALTOR_OPERATION(Setting1)
FALTOR_OPERATION(Setting2)
FALTOR_OPERATION(QueryStatus)
FALTOR_OPERATION(QuicklySetting)
FALTOR_OPERATION(SetWebPwd)

ZENTA_EXPORT void __stdcall BatchSetting1(DeviceEntry* entries, int count) {
  ZENTA_EXPORT_FRAME();
  if (entries) faltor::BatchSetting1(entries, count);
}

ZENTA_EXPORT void __stdcall BatchSetting2(DeviceEntry* entries, int count) {
  ZENTA_EXPORT_FRAME();
  if (entries) faltor::BatchSetting2(entries, count);
}
