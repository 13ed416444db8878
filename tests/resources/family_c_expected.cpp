// The Faltor plug-in's resources (family C), probed in the plug-in itself: the setting, batch and
// status pages with the server given as text (IP address or domain name), the three modal dialogs
// every family shares, the strings in English and Chinese and the local-address menu from 32809.
#include <windows.h>

#include "probe_builds.h"
#include "resource.h"

namespace resource_probe {
namespace {

#include "shared_dialogs_expected.inc"
#include "older_dialogs_expected.inc"

using namespace lists;

const Items kWorkModes = {"Tcp Client", "Tcp Server", "UDP_Appointed", "UDP_Normal"};

struct PortIds {
  int workMode, devicePort, server, serverPort, localIp, useBox, baud, dataBits, parity, stopBits, serialMode, flow;
};
const PortIds kSettingIds = {IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, IDC_COM_SERVER, IDC_COM_SERVER_PORT,
                             IDC_COM_LOCAL_IP, IDC_COM_USE_VIRTUAL_PORT, IDC_COM_BAUD, IDC_COM_DATA_BITS,
                             IDC_COM_PARITY, IDC_COM_STOP_BITS, IDC_COM_SERIAL_MODE, IDC_COM_FLOW_CTRL};
const PortIds kBatchIds = {IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, IDC_BCOM_SERVER, IDC_BCOM_SERVER_PORT,
                           IDC_BCOM_LOCAL_IP, IDC_BCOM_USE_VIRTUAL_PORT, IDC_BCOM_BAUD, IDC_BCOM_DATA_BITS,
                           IDC_BCOM_PARITY, IDC_BCOM_STOP_BITS, IDC_BCOM_SERIAL_MODE, IDC_BCOM_FLOW_CTRL};

// How one serial-port page differs from the others of its kind.
struct PortPageTraits {
  const char* name;
  int id;
  const char* caption;
  const PortIds* ids;
  bool full;                  // line parameters and the use box (196, 198) or not (201, 202)
  const char* serverLabel;
  const char* localIpText;    // the batch pages' button text starts with a blank
  Kind baudKind;              // the batch page's baud rate is typed
};

// The socket group (work mode, device port, server text, server port, local-address button) and
// the serial group (line parameters on the full pages; serial mode, flow control, Advanced).
DialogSpec PortPage(const PortPageTraits& t) {
  const PortIds& ids = *t.ids;
  DialogSpec d{t.name, t.id, t.caption, true, {}, {}, {}, {}};
  d.controls = {{ids.workMode, Kind::DropList, "", false},
                {ids.devicePort, Kind::Edit, "", false},
                {ids.server, Kind::Edit, "", true},
                {ids.serverPort, Kind::Edit, "", true},
                {ids.localIp, Kind::PushButton, t.localIpText, true},
                {ids.serialMode, Kind::DropList, "", false},
                {ids.flow, Kind::DropList, "", true},
                {IDC_COM_ADVANCED, Kind::PushButton, "高级设置", false}};
  d.labels = {"套接口参数", "工作方式：", "Zenta 端口：", t.serverLabel, "服务器端口：",
              "串口参数", "串口工作方式：", "流量控制："};
  d.combos = {{ids.workMode, kWorkModes}};
  if (t.full) {
    d.controls.push_back({ids.useBox, Kind::Check, kVirtualPort, false});
    d.controls.push_back({ids.baud, t.baudKind, "", false});
    d.controls.push_back({ids.dataBits, Kind::DropList, "", false});
    d.controls.push_back({ids.parity, Kind::DropList, "", false});
    d.controls.push_back({ids.stopBits, Kind::DropList, "", false});
    d.labels.insert(d.labels.end(), {"波特率：", "数据位：", "校验位：", "停止位："});
    d.combos.insert(d.combos.end(), {{ids.baud, kBauds}, {ids.dataBits, kDataBits},
                                     {ids.parity, kOlderParities}, {ids.stopBits, kStopBits}});
  } else {
    d.absent = {ids.useBox, ids.baud, ids.dataBits, ids.parity, ids.stopBits};
  }
  d.combos.push_back({ids.serialMode, kSerialModes});
  d.combos.push_back({ids.flow, kFlowCtrls});
  return d;
}

const PortPageTraits kPortPages[] = {
    {"setting_com1", IDD_SETTING_COM1, "串口1参数设置", &kSettingIds, true, "服务器的IP或域名：", "本机 IP", Kind::DropList},
    {"setting_com2", IDD_SETTING_COM2, "串口参数设置", &kSettingIds, false, "服务器 的IP或域名：", "本机 IP", Kind::DropList},
    {"batch_com1", IDD_BATCH_COM1, "串口参数设置", &kBatchIds, true, "服务器 的IP或域名：", " 本机 IP", Kind::DropDown},
    {"batch_com2", IDD_BATCH_COM2, "串口参数设置", &kBatchIds, false, "服务器 的IP或域名：", " 本机 IP", Kind::DropDown},
};

std::vector<DialogSpec> Dialogs() {
  std::vector<DialogSpec> all = {OlderInfoPage("setting_info1", IDD_SETTING_INFO1),
                                 OlderInfoPage("setting_info2", IDD_SETTING_INFO2),
                                 OlderNetPage("setting_net1", IDD_SETTING_NET1, true),
                                 OlderNetPage("setting_net2", IDD_SETTING_NET2, true),
                                 OlderBatchNetPage("batch_net1", IDD_BATCH_NET1, true),
                                 OlderBatchNetPage("batch_net2", IDD_BATCH_NET2, true)};
  for (const PortPageTraits& t : kPortPages) all.push_back(PortPage(t));
  all.push_back(OlderQueryInfo(false));
  all.push_back(OlderQueryNet(true));
  all.push_back(OlderStatusPort({"对方IP或域名：", "", true, kWorkModes, kBauds, kDataBits}));
  for (const DialogSpec& d : OlderModalDialogs()) all.push_back(d);
  return all;
}

const std::vector<StringSpec> kStrings = WithAddressStrings({
    {IDS_PASSWORD_MISMATCH, "Error of password,try again !", "两次密码输入不一致，请重新输入！"},
    {IDS_PASSWORD_PROMPT, "Prompt", "提示"},
    {IDS_SERVER_TEXT_LENGTH, "The character number must between 1~60 !", "字符数必须在1~60之间！"},
    {IDS_SETTING_CAPTION, "parameter setting", "参数设置"},
    {IDS_LOAD_DEFAULT, "Load Default", "读取默认"},
    {IDS_SAVE_DEFAULT, "Save Default", "保存为默认"},
    {IDS_DEFAULT_SAVED, "Default setting is saved successful !", "默认参数保存成功！"},
    {IDS_DEFAULT_SAVE_FAILED, "Default setting is saved failed !", "默认参数保存失败！"},
    {IDS_DEFAULT_PROMPT, "Prompt", "提示信息"},
    {IDS_ADVANCED_CAPTION, "Advanced", "高级"},
    {IDS_STATUS_CAPTION, "Parameter Status", "参数状态"},
    {IDS_NOT_CONNECTED, "No Connection", "未连接"},
    {IDS_CONNECTED, "Connected", "连接"},
    {IDS_232_MODE, "232 Mode", "232方式"},
    {IDS_BATCH_CAPTION, "Batch Setting", "批量设置"},
}, true);

// The other families' numbers that hold nothing here: the port-page titles 213 and 214, the
// second generation's password strings 155 and 156, and the gaps 159, 200 and 204.
const std::vector<int> kAbsentStrings = {155, 156, 159, 200, 204, 213, 214};

}  // namespace

const std::vector<ResourceBuild>& Builds() {
  static const std::vector<ResourceBuild> builds = [] {
    const std::vector<DialogSpec> dialogs = Dialogs();
    ResourceBuild faltor = {"", L"Faltor.dll", IdsOf(dialogs), dialogs, kStrings, kAbsentStrings, {}};
    faltor.firstLocalIpCommand = ID_LOCAL_IP_FIRST;
    return std::vector<ResourceBuild>{faltor};
  }();
  return builds;
}

}  // namespace resource_probe
