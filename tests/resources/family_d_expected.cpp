// The Gorvan plug-in's resources (family D, Chinese only): one build whose pages have no DNS and
// no serial mode and give the server as an IP address control, the three modal dialogs every
// family shares, the strings in Chinese alone and the local-address menu from 32809.
#include <windows.h>

#include "probe_builds.h"
#include "resource.h"

namespace resource_probe {
namespace {

#include "shared_dialogs_expected.inc"
#include "older_dialogs_expected.inc"

using namespace lists;

// Gorvan's own lists; the others are every family's.
const Items kWorkModes = {"Tcp Client", "Tcp Server", "UDP"};
const Items kBauds = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
const Items kDataBits = {"8"};

struct PortIds {
  int workMode, devicePort, server, serverPort, localIp, useBox, baud, dataBits, parity, stopBits, flow, advanced;
  const char* localIpText;  // the batch pages' button text starts with a blank
};
const PortIds kSettingIds = {IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, IDC_COM_SERVER_ADDRESS,
                             IDC_COM_SERVER_PORT, IDC_COM_LOCAL_IP, IDC_COM_USE_VIRTUAL_PORT,
                             IDC_COM_BAUD, IDC_COM_DATA_BITS, IDC_COM_PARITY, IDC_COM_STOP_BITS,
                             IDC_COM_FLOW_CTRL, IDC_COM_ADVANCED, "本机 IP"};
const PortIds kBatchIds = {IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, IDC_BCOM_SERVER_ADDRESS,
                           IDC_BCOM_SERVER_PORT, IDC_BCOM_LOCAL_IP, IDC_BCOM_USE_VIRTUAL_PORT,
                           IDC_BCOM_BAUD, IDC_BCOM_DATA_BITS, IDC_BCOM_PARITY, IDC_BCOM_STOP_BITS,
                           IDC_BCOM_FLOW_CTRL, IDC_BCOM_ADVANCED, " 本机 IP"};

// A serial-port page: the socket part with the server as an IP address control, then the full
// line parameters (with the use box) or flow control alone. `serverDisabled`: the address control
// starts disabled (every page but 196); `editableBaud`: the batch page's typed baud rate.
DialogSpec PortPage(const char* name, int id, const PortIds& ids, bool full, bool serverDisabled, bool editableBaud) {
  DialogSpec d{name, id, "串口参数设置", true, {}, {}, {}, {}};
  d.controls = {{ids.workMode, Kind::DropList, "", false},
                {ids.devicePort, Kind::Edit, "", false},
                {ids.server, Kind::IpAddress, "", serverDisabled},
                {ids.serverPort, Kind::Edit, "", true},
                {ids.localIp, Kind::PushButton, ids.localIpText, true},
                {ids.flow, Kind::DropList, "", false},
                {ids.advanced, Kind::PushButton, "高级设置", false}};
  d.labels = {"套接口参数", "工作方式：", "Zenta 端口：", "服务器IP：", "服务器端口：", "串口参数", "流量控制："};
  d.combos = {{ids.workMode, kWorkModes}};
  if (full) {
    d.controls.push_back({ids.useBox, Kind::Check, kVirtualPort, false});
    d.controls.push_back({ids.baud, editableBaud ? Kind::DropDown : Kind::DropList, "", false});
    d.controls.push_back({ids.dataBits, Kind::DropList, "", false});
    d.controls.push_back({ids.parity, Kind::DropList, "", false});
    d.controls.push_back({ids.stopBits, Kind::DropList, "", false});
    d.labels.insert(d.labels.end(), {"波特率：", "数据位：", "校验位：", "停止位："});
    d.combos.push_back({ids.baud, kBauds});
    d.combos.push_back({ids.dataBits, kDataBits});
    d.combos.push_back({ids.parity, kOlderParities});
    d.combos.push_back({ids.stopBits, kStopBits});
  } else {
    d.absent = {ids.useBox, ids.baud, ids.dataBits, ids.parity, ids.stopBits};
  }
  d.combos.push_back({ids.flow, kFlowCtrls});
  // No domain-name edit, no serial mode: the other older family's ids are not here.
  d.absent.insert(d.absent.end(), {1074, 1073, kOlderSerialMode});
  return d;
}

std::vector<DialogSpec> Dialogs() {
  std::vector<DialogSpec> all;
  all.push_back(OlderInfoPage("setting_info1", IDD_SETTING_INFO1));
  all.push_back(OlderInfoPage("setting_info2", IDD_SETTING_INFO2));
  all.push_back(OlderNetPage("setting_net1", IDD_SETTING_NET1, false));
  all.push_back(OlderNetPage("setting_net2", IDD_SETTING_NET2, false));
  all.push_back(PortPage("setting_com1", IDD_SETTING_COM1, kSettingIds, true, false, false));
  all.push_back(PortPage("setting_com2", IDD_SETTING_COM2, kSettingIds, false, true, false));
  all.push_back(OlderBatchNetPage("batch_net1", IDD_BATCH_NET1, false));
  all.push_back(OlderBatchNetPage("batch_net2", IDD_BATCH_NET2, false));
  all.push_back(PortPage("batch_com1", IDD_BATCH_COM1, kBatchIds, true, true, true));
  all.push_back(PortPage("batch_com2", IDD_BATCH_COM2, kBatchIds, false, true, false));
  all.push_back(OlderQueryInfo(true));
  all.push_back(OlderQueryNet(false));
  all.push_back(OlderStatusPort({"服务器 的IP：", "  ", false, kWorkModes, kBauds, kDataBits}));
  for (const DialogSpec& d : OlderModalDialogs()) all.push_back(d);
  return all;
}

// Chinese only: no English text is stored.
const std::vector<StringSpec> kStrings = WithAddressStrings({
    {IDS_PASSWORD_MISMATCH, "", "两次密码输入不一致，请重新输入！"},
    {IDS_PASSWORD_PROMPT, "", "提示"},
    {IDS_SETTING_CAPTION, "", "参数设置"},
    {IDS_LOAD_DEFAULT, "", "读取默认"},
    {IDS_SAVE_DEFAULT, "", "保存为默认"},
    {IDS_DEFAULT_SAVED, "", "默认参数保存成功！"},
    {IDS_DEFAULT_SAVE_FAILED, "", "默认参数保存失败！"},
    {IDS_DEFAULT_PROMPT, "", "提示信息"},
    {IDS_STATUS_CAPTION, "", "参数状态"},
    {IDS_NOT_CONNECTED, "", "未连接"},
    {IDS_CONNECTED, "", "连接"},
    {IDS_BATCH_CAPTION, "", "批量设置"},
}, false);

// Numbers between the listed ones hold nothing (the other families' 208 and 212 are not here).
const std::vector<int> kAbsentStrings = {159, 204, 208, 212, 213};

}  // namespace

const std::vector<ResourceBuild>& Builds() {
  static const std::vector<ResourceBuild> builds = [] {
    const std::vector<DialogSpec> dialogs = Dialogs();
    // The resource-only build and the delivered plug-in.
    std::vector<ResourceBuild> builds;
    for (const auto& [name, dll] : {std::pair<const char*, const wchar_t*>{"", L"familyD_resources.dll"},
                                    {"gorvan_plugin", L"Gorvan.dll"}}) {
      ResourceBuild gorvan = {name, dll, IdsOf(dialogs), dialogs, kStrings, kAbsentStrings, {}};
      gorvan.chineseOnly = true;
      gorvan.firstLocalIpCommand = ID_LOCAL_IP_FIRST;
      builds.push_back(gorvan);
    }
    return builds;
  }();
  return builds;
}

}  // namespace resource_probe
