// The ten exports of Faltor.dll: one record of each kind per device (the batch: one network
// record per device), Faltor's sheets and dialogs, and the lineage's write pattern.
#include <cstring>

#include "FastSetting.h"
#include "FaltorSheets.h"
#include "LoginPwd.h"
#include "WritePattern.h"
#include "app/PluginApp.h"
#include "defaults/DefaultsFile.h"
#include "exports/ExportFrame.h"
#include "exports/HostState.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "settings/CommitSettings.h"
#include "zenta/setting_api.h"

using zenta::DeviceEntry;

namespace faltor {

namespace {

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// Reads the device into a setting sheet; false (Result set as the export says) when it must end.
bool ReadDevice(DeviceEntry& entry, older::CSettingSheet& sheet, const zenta::SettingTimeouts& t,
                bool allocationFailureIsMinusOne) {
  if (!sheet.AllocateRecords(1)) {
    if (allocationFailureIsMinusOne) entry.Result = -1;
    return false;
  }
  int netCount = 1, socketCount = 1, portCount = 1;
  if (!GetZentaSetting(&entry, sheet.Net(), &netCount, sheet.Socket(), &socketCount, sheet.Port(), &portCount, t.get) ||
      !GetDeviceInfo(&entry, &sheet.m_deviceInfo, t.info)) {
    entry.Result = -1;
    return false;
  }
  memcpy(sheet.m_name, entry.Name, sizeof(sheet.m_name));
  sheet.m_name[sizeof(sheet.m_name) - 1] = '\0';
  sheet.AddButton(IDS_LOAD_DEFAULT);
  sheet.AddButton(IDS_SAVE_DEFAULT);
  return true;
}

void RunSetting(DeviceEntry& entry, older::CSettingSheet& sheet, const zenta::SettingTimeouts& t,
                bool allocationFailureIsMinusOne, older::WriteVariant variant) {
  if (!ReadDevice(entry, sheet, t, allocationFailureIsMinusOne)) return;
  if (sheet.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  zenta::CPluginApp& app = zenta::ThisApp();
  zenta::StoreDeviceName(entry, sheet.m_name, t.name, app);
  older::WriteDevice(entry, {sheet.Net(), sheet.Socket(), sheet.Port()}, {t.set, t.apply, 0}, variant, app);
}

void SetEveryResult(DeviceEntry* entries, int count, int result) {
  for (int i = 0; i < count; ++i) entries[i].Result = result;
}

void RunBatch(older::CBatchSheet& sheet, DeviceEntry* entries, int count, int allocationFailure,
              const zenta::BatchTimeouts& t) {
  sheet.m_deviceCount = count;
  if (!sheet.AllocateRecords(count)) {
    SetEveryResult(entries, count, allocationFailure);
    return;
  }
  sheet.SetBatchPresets();
  if (sheet.DoModal() != IDOK) {
    SetEveryResult(entries, count, -2);
    return;
  }
  const older::WriteVariant variant = t.entry0Again ? older::WriteVariant::Batch : older::WriteVariant::Standard;
  for (int i = 0; i < count; ++i)
    older::WriteDevice(entries[i], {&sheet.Net()[i], sheet.Socket(), sheet.Port()}, {t.set, t.apply, t.entry0Again},
                       variant, zenta::ThisApp(), &entries[0]);
}

}  // namespace

void Setting1(DeviceEntry& entry) {
  CPropSetting1 sheet(LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting1, true, older::WriteVariant::Standard);
}

void Setting2(DeviceEntry& entry) {
  CPropSetting2 sheet(LoadText(IDS_SETTING_CAPTION));
  RunSetting(entry, sheet, zenta::ThisModel().setting2, false, older::WriteVariant::SingleApply);
}

void QuicklySetting(DeviceEntry& entry) {
  const zenta::QuickTimeouts& t = zenta::ThisModel().quick;
  older::CFastSetting dialog;
  if (!dialog.AllocateRecords()) {
    entry.Result = -1;
    return;
  }
  older::SingleRecords r = dialog.Records();
  int netCount = 1, socketCount = 1, portCount = 1;
  if (!GetZentaSetting(&entry, r.net, &netCount, r.socket, &socketCount, r.port, &portCount, t.get)) {
    entry.Result = -1;
    return;
  }
  if (dialog.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  older::WriteDevice(entry, r, {t.set, t.apply, 0}, older::WriteVariant::Standard, zenta::ThisApp());
}

void DefaultSetting(DeviceEntry& entry) {
  const zenta::DefaultTimeouts& t = zenta::ThisModel().defaults;
  zenta::NetSetting net = {};
  zenta::SocketSetting socket = {};
  zenta::PortSetting port = {};
  zenta::DeviceInfo info = {};
  zenta::ModelInfo model = {};
  if (!GetDeviceInfo(&entry, &info, t.info) || !GetZentaModelInfo(info.ModelId, &model)) {
    entry.Result = -1;
    return;
  }
  zenta::CPluginApp& app = zenta::ThisApp();
  older::OlderDefaultsFile(zenta::DefaultsFilePath(app.GetHostDirectory(), model.ModelCode), kDefaultsKeys)
      .Read({&net, &socket, &port});
  older::WriteDevice(entry, {&net, &socket, &port}, {t.set, t.apply, 0}, older::WriteVariant::Standard, app);
}

void SetWebPwd(DeviceEntry& entry) {
  older::CLoginPwd dialog;
  if (dialog.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  char oldPassword[20] = {};  // the device asks for none
  char newPassword[20] = {};
  zenta::SetText(newPassword, dialog.m_acceptedPassword);
  entry.Result = SetWebPassword(&entry, oldPassword, newPassword, zenta::ThisModel().webPasswordTimeout) ? 1 : 0;
}

// A count of 0 or below has no device to show or write: the export ends at once.
void BatchSetting1(DeviceEntry* entries, int count) {
  if (count <= 0) return;
  CPropBatch1 sheet(LoadText(IDS_BATCH_CAPTION));
  RunBatch(sheet, entries, count, -2, zenta::ThisModel().batch1);
}

void BatchSetting2(DeviceEntry* entries, int count) {
  if (count <= 0) return;
  CPropBatch2 sheet(LoadText(IDS_BATCH_CAPTION));
  RunBatch(sheet, entries, count, -1, zenta::ThisModel().batch2);
}

void QueryStatus(DeviceEntry& entry) {
  const zenta::QueryTimeouts& t = zenta::ThisModel().query;
  CPropQuery sheet(LoadText(IDS_STATUS_CAPTION));
  if (!sheet.AllocateRecords()) return;
  if (!sheet.ReadStatus(entry, t.status) || !GetDeviceInfo(&entry, &sheet.m_deviceInfo, t.info)) {
    entry.Result = -1;
    return;
  }
  sheet.SetDevice(entry);
  sheet.DoModal();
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
