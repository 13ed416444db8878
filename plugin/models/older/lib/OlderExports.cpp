/*
 * Carries the exported operations through their steps: get the records, fill them from the device
 * or the defaults file, show a sheet or dialog where there is one, then write. The outcome travels
 * in the entry's Result, with -2 for a quick setting, password or batch dialog left without OK.
 * Where a dialog or sheet owns the records, it must stay alive until the write that uses them has
 * finished.
 */
#include "OlderExports.h"

#include "FastSetting.h"
#include "LoginPwd.h"
#include "app/PluginApp.h"
#include "defaults/DefaultsFile.h"
#include "zenta/setting_api.h"

using zenta::DeviceEntry;

namespace older {

namespace {
void SetEveryResult(DeviceEntry* entries, int count, int result) {
  for (int i = 0; i < count; ++i) entries[i].Result = result;
}
}  // namespace

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

bool ReadSettingSheet(DeviceEntry& entry, CSettingSheet& sheet, const zenta::SettingTimeouts& t,
                      ReadFailures failures, UINT loadDefault, UINT saveDefault) {
  if (!sheet.AllocateRecords(1)) {
    if (failures.allocationIsMinusOne) entry.Result = -1;
    return false;
  }
  int netCount = 1, socketCount = 1, portCount = 1;
  // The three counts go in as 1 to match the single record of each kind allocated above. The
  // device information is asked for only once the settings were read.
  if (!GetZentaSetting(&entry, sheet.Net(), &netCount, sheet.Socket(), &socketCount, sheet.Port(), &portCount, t.get) ||
      !GetDeviceInfo(&entry, &sheet.m_deviceInfo, t.info)) {
    if (failures.readIsMinusOne) entry.Result = -1;
    return false;
  }
  sheet.AddButton(loadDefault);
  sheet.AddButton(saveDefault);
  return true;
}

void RunQuicklySetting(DeviceEntry& entry) {
  const zenta::QuickTimeouts& t = zenta::ThisModel().quick;
  CFastSetting dialog;
  if (!dialog.AllocateRecords()) {
    entry.Result = -1;
    return;
  }
  const zenta::WriteRecords r = dialog.Records();
  int netCount = 1, socketCount = 1, portCount = 1;
  // The device is read before the dialog opens, so it starts from the current values, and whatever
  // the dialog leaves alone is written back as read.
  if (!GetZentaSetting(&entry, r.net, &netCount, r.sockets, &socketCount, r.ports, &portCount, t.get)) {
    entry.Result = -1;
    return;
  }
  if (dialog.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  zenta::WriteTwice(entry, r, {t.set, t.apply}, zenta::TwoWritesVariant::Standard, zenta::ThisApp());
}

void RunDefaultSetting(DeviceEntry& entry, zenta::DefaultsKeys keys) {
  const zenta::DefaultTimeouts& t = zenta::ThisModel().defaults;
  zenta::NetSetting net = {};
  zenta::SocketSetting socket = {};
  zenta::PortSetting port = {};
  zenta::DeviceInfo info = {};
  zenta::ModelInfo model = {};
  // The model lookup needs the ModelId that GetDeviceInfo fills in, so the order matters; the
  // resulting model code then selects the defaults file.
  if (!GetDeviceInfo(&entry, &info, t.info) || !GetZentaModelInfo(info.ModelId, &model)) {
    entry.Result = -1;
    return;
  }
  zenta::CPluginApp& app = zenta::ThisApp();
  const zenta::DefaultsFile file(zenta::DefaultsFilePath(app.GetHostDirectory(), model.ModelCode), zenta::ThisModel(), keys);
  file.ReadNetwork(net);
  file.ReadPort(0, port);
  file.ReadSocket(0, socket);
  zenta::WriteTwice(entry, {&net, &socket, &port}, {t.set, t.apply}, zenta::TwoWritesVariant::Standard, app);
}

void RunSetWebPwd(DeviceEntry& entry) {
  CLoginPwd dialog;
  if (dialog.DoModal() != IDOK) {
    entry.Result = -2;
    return;
  }
  char oldPassword[20] = {};  // the device asks for none
  char newPassword[20] = {};
  // The dialog sets m_acceptedPassword only after both entries matched, so it is read here only
  // after IDOK.
  zenta::SetText(newPassword, dialog.m_acceptedPassword);
  entry.Result = SetWebPassword(&entry, oldPassword, newPassword, zenta::ThisModel().webPasswordTimeout) ? 1 : 0;
}

// A count of 0 or below has no device to show or write: the export ends at once.
void RunBatch(CBatchSheet& sheet, DeviceEntry* entries, int count, int allocationFailure, const zenta::BatchTimeouts& t) {
  if (count <= 0) return;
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
  const zenta::TwoWritesVariant variant = t.entry0Again ? zenta::TwoWritesVariant::Batch : zenta::TwoWritesVariant::Standard;
  // Each entry gets its own network record, while all of them share one socket and one port
  // record: with a count of 3, entries 0 to 2 take Net()[0] to Net()[2].
  for (int i = 0; i < count; ++i)
    zenta::WriteTwice(entries[i], {&sheet.Net()[i], sheet.Socket(), sheet.Port()}, {t.set, t.apply}, variant,
                      zenta::ThisApp(), {&entries[0], t.entry0Again});
}

void RunQueryStatus(DeviceEntry& entry, CStatusSheet& sheet) {
  const zenta::QueryTimeouts& t = zenta::ThisModel().query;
  // Failed allocation leaves Result unchanged, whereas a failed read below sets it to -1.
  if (!sheet.AllocateRecords()) return;
  if (!sheet.ReadStatus(entry, t.status) || !GetDeviceInfo(&entry, &sheet.m_deviceInfo, t.info)) {
    entry.Result = -1;
    return;
  }
  sheet.SetDevice(entry);
  sheet.DoModal();
}

}  // namespace older
