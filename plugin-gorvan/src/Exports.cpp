// The ten exports of Gorvan.dll (plain and decorated names from the shared definition file): one
// record of each kind per device (the batch: one network record per device), Gorvan's sheets and
// dialogs, and the lineage's write pattern. Unlike the other plug-ins they do not switch the
// class library's module state: Gorvan's class library is linked into it and finds its
// templates, menus and strings without the switch. The device name is never sent: the
// information page keeps it in "name.dat", and the tail of a successful apply reads it back.
#include <cstring>

#include "GorvanSheets.h"
#include "OlderExports.h"
#include "app/PluginApp.h"
#include "exports/HostState.h"
#include "profile/ModelProfile.h"
#include "resource.h"

using zenta::DeviceEntry;

namespace gorvan {

namespace {

void RunSetting(DeviceEntry& entry, older::CSettingSheet& sheet, const zenta::SettingTimeouts& t,
                older::ReadFailures failures, older::WriteVariant variant) {
  if (!older::ReadSettingSheet(entry, sheet, t, failures, IDS_LOAD_DEFAULT, IDS_SAVE_DEFAULT)) return;
  memcpy(sheet.m_identifier, entry.Identifier, sizeof(sheet.m_identifier));
  sheet.m_identifier[sizeof(sheet.m_identifier) - 1] = '\0';
  if (sheet.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  older::WriteDevice(entry, {sheet.Net(), sheet.Socket(), sheet.Port()}, {t.set, t.apply, 0}, variant,
                     zenta::ThisApp());
}

}  // namespace

void Setting1(DeviceEntry& entry) {
  CPropSetting1 sheet(older::LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting1, {true, true}, older::WriteVariant::Standard);
}

// A device that cannot be read leaves the host's Result as it was.
void Setting2(DeviceEntry& entry) {
  CPropSetting2 sheet(older::LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting2, {false, false}, older::WriteVariant::SingleApply);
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

}  // namespace gorvan

// ---- the export table -----------------------------------------------------------------------------

#define GORVAN_EXPORT extern "C"

GORVAN_EXPORT void __stdcall SetParentWnd(CWnd* window) { zenta::SetHostWindow(window); }

GORVAN_EXPORT void __stdcall SetMessageListbox(void* value) { zenta::SetMessageListboxValue(value); }

// A missing entry is ignored: there is nowhere to report a result.
#define GORVAN_OPERATION(name) \
  GORVAN_EXPORT void __stdcall name(DeviceEntry* entry) { \
    if (entry) gorvan::name(*entry);                      \
  }

GORVAN_OPERATION(DefaultSetting)
GORVAN_OPERATION(Setting1)
GORVAN_OPERATION(Setting2)
GORVAN_OPERATION(QueryStatus)
GORVAN_OPERATION(QuicklySetting)
GORVAN_OPERATION(SetWebPwd)

GORVAN_EXPORT void __stdcall BatchSetting1(DeviceEntry* entries, int count) {
  if (entries) gorvan::BatchSetting1(entries, count);
}

GORVAN_EXPORT void __stdcall BatchSetting2(DeviceEntry* entries, int count) {
  if (entries) gorvan::BatchSetting2(entries, count);
}
