// The Gorvan plug-in's resources (family D, Chinese only): one build whose pages have no DNS and
// no serial mode and give the server as an IP address control, the three modal dialogs every
// family shares, the strings in Chinese alone and the local-address menu from 32809.
#include <windows.h>

#include "probe_builds.h"
#include "resource.h"

namespace resource_probe {
namespace {

#include "shared_dialogs_expected.inc"

using Items = std::vector<std::string>;

const Items kWorkModes = {"Tcp Client", "Tcp Server", "UDP"};
const Items kBauds = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
const Items kDataBits = {"8"};
const Items kParities = {"奇校验", "偶校验", "空格", "标记", "无"};
const Items kStopBits = {"1", "2"};
const Items kStatusStopBits = {"1", "1.5", "2"};
const Items kFlowCtrls = {"无流量控制", "RTS / CTS", "XON /XOFF"};
const Items kFlowStates = {"无流控", "接受允许，发送允许", "接收禁止，发送允许", "接收允许，发送禁止",
                           "接收禁止，发送禁止", "接收未知，发送允许", "接收未知，发送禁止"};
const char kVirtualPort[] = "使用“虚拟串口”或“Tenvik控件”";

struct PortIds {
  int workMode, devicePort, server, serverPort, localIp, useBox, baud, dataBits, parity, stopBits, flow, advanced;
};
const PortIds kSettingIds = {IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, IDC_COM_SERVER_ADDRESS,
                             IDC_COM_SERVER_PORT, IDC_COM_LOCAL_IP, IDC_COM_USE_VIRTUAL_PORT,
                             IDC_COM_BAUD, IDC_COM_DATA_BITS, IDC_COM_PARITY, IDC_COM_STOP_BITS,
                             IDC_COM_FLOW_CTRL, IDC_COM_ADVANCED};
const PortIds kBatchIds = {IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, IDC_BCOM_SERVER_ADDRESS,
                           IDC_BCOM_SERVER_PORT, IDC_BCOM_LOCAL_IP, IDC_BCOM_USE_VIRTUAL_PORT,
                           IDC_BCOM_BAUD, IDC_BCOM_DATA_BITS, IDC_BCOM_PARITY, IDC_BCOM_STOP_BITS,
                           IDC_BCOM_FLOW_CTRL, IDC_BCOM_ADVANCED};

// A serial-port page: the socket part with the server as an IP address control, then the full
// line parameters (with the use box) or flow control alone. `serverDisabled`: the address control
// starts disabled (every page but 196); `editableBaud`: the batch page's typed baud rate.
DialogSpec PortPage(const char* name, int id, const PortIds& ids, bool full, bool serverDisabled, bool editableBaud) {
  DialogSpec d{name, id, "串口参数设置", true, {}, {}, {}, {}};
  d.controls = {{ids.workMode, Kind::DropList, "", false},
                {ids.devicePort, Kind::Edit, "", false},
                {ids.server, Kind::IpAddress, "", serverDisabled},
                {ids.serverPort, Kind::Edit, "", true},
                {ids.localIp, Kind::PushButton, "本机 IP", true},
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
    d.combos.push_back({ids.parity, kParities});
    d.combos.push_back({ids.stopBits, kStopBits});
  } else {
    d.absent = {ids.useBox, ids.baud, ids.dataBits, ids.parity, ids.stopBits};
  }
  d.combos.push_back({ids.flow, kFlowCtrls});
  // No domain-name edit, no serial mode: the other older family's ids are not here.
  d.absent.insert(d.absent.end(), {1074, 1073, 1008});
  return d;
}

DialogSpec InfoPage(const char* name, int id) {
  return {name, id, "信息", true,
          {{IDC_INFO_MODEL, Kind::Static, "", false},
           {IDC_INFO_MAC, Kind::Static, "", false},
           {IDC_INFO_VERSION, Kind::Static, "", false},
           {IDC_INFO_NAME, Kind::Edit, "", false}},
          {"型    号：", "MAC 地址：", "版本号：", "名    字："}, {}, {}};
}

DialogSpec NetPage(const char* name, int id) {
  return {name, id, "Zenta网络参数", true,
          {{IDC_NET_AUTO_IP, Kind::Check, "自动获得IP地址", false},
           {IDC_NET_ADDRESS, Kind::IpAddress, "", false},
           {IDC_NET_MASK, Kind::IpAddress, "", false},
           {IDC_NET_GATEWAY, Kind::IpAddress, "", false}},
          {"Zenta IP 地址：", "子网掩码：", "默认网关："}, {1054}, {}};
}

DialogSpec BatchNetPage(const char* name, int id) {
  return {name, id, "Zenta 网络参数", true,
          {{IDC_BNET_AUTO_IP, Kind::Check, "自动获得IP地址", false},
           {IDC_BNET_START, Kind::IpAddress, "", false},
           {IDC_BNET_END, Kind::IpAddress, "", false},
           {IDC_BNET_MASK, Kind::IpAddress, "", false},
           {IDC_BNET_GATEWAY, Kind::IpAddress, "", false}},
          {"起始IP地址：", "终止IP地址：", "子网掩码：", "默认网关："}, {1054}, {}};
}

DialogSpec StatusPort() {
  DialogSpec d{"query_com", IDD_QUERY_COM, "串口状态", true, {}, {}, {1008}, {}};
  d.controls = {{IDC_QCOM_WORK_MODE, Kind::DropDown, "", true},
                {IDC_QCOM_STATE, Kind::Edit, "", true},
                {IDC_QCOM_PEER_ADDR, Kind::Edit, "", true},
                {IDC_QCOM_PEER_PORT, Kind::Edit, "", true},
                {IDC_QCOM_DEVICE_PORT, Kind::Edit, "", true},
                {IDC_QCOM_USE_VIRTUAL_PORT, Kind::Check, kVirtualPort, true},
                {IDC_QCOM_BAUD, Kind::DropDown, "", true},
                {IDC_QCOM_DATA_BITS, Kind::DropDown, "", true},
                {IDC_QCOM_PARITY, Kind::DropDown, "", true},
                {IDC_QCOM_STOP_BITS, Kind::DropDown, "", true},
                {IDC_QCOM_FLOW_CTRL, Kind::DropDown, "", true},
                {IDC_QCOM_FLOW_STATE, Kind::DropDown, "", true},
                {IDC_QCOM_INTERVAL, Kind::Edit, "", true},
                {IDC_QCOM_MAX_FRAME, Kind::Edit, "", true}};
  d.labels = {"套接口参数", "工作方式：", "连接状态：", "服务器 的IP：", "对方端口：", "Zenta 端口：",
              "串口参数", "  波 特 率 ：", "  数 据 位 ：", "  校 验 位 ：", "  停 止 位 ：", "  流量控制 ：",
              "流量控制状态：", "字节间隔超时：", "毫秒", "最大帧长度：", "字节"};
  d.combos = {{IDC_QCOM_WORK_MODE, kWorkModes},     {IDC_QCOM_BAUD, kBauds},
              {IDC_QCOM_DATA_BITS, kDataBits},      {IDC_QCOM_STOP_BITS, kStatusStopBits},
              {IDC_QCOM_PARITY, kParities},         {IDC_QCOM_FLOW_CTRL, kFlowCtrls},
              {IDC_QCOM_FLOW_STATE, kFlowStates}};
  return d;
}

// The modal dialogs as every family has them (the shared pages are not Gorvan's: its own follow).
std::vector<DialogSpec> ModalDialogs() {
  SharedDialogIds n = {};
  n.advance = {IDD_ADVANCE_SETTING, IDC_ADV_INTERVAL, IDC_ADV_MAX_FRAME};
  n.fast = {IDD_FAST_SETTING, IDC_FAST_AUTO_IP, IDC_FAST_ADDRESS, IDC_FAST_MASK};
  n.password = {IDD_LOGIN_PWD, IDC_PWD_NEW, IDC_PWD_CONFIRM};
  std::vector<DialogSpec> modal;
  for (const DialogSpec& d : SharedDialogs(n))
    if (!d.page) modal.push_back(d);
  return modal;
}

std::vector<DialogSpec> Dialogs() {
  std::vector<DialogSpec> all;
  all.push_back(InfoPage("setting_info1", IDD_SETTING_INFO1));
  all.push_back(InfoPage("setting_info2", IDD_SETTING_INFO2));
  all.push_back(NetPage("setting_net1", IDD_SETTING_NET1));
  all.push_back(NetPage("setting_net2", IDD_SETTING_NET2));
  all.push_back(PortPage("setting_com1", IDD_SETTING_COM1, kSettingIds, true, false, false));
  all.push_back(PortPage("setting_com2", IDD_SETTING_COM2, kSettingIds, false, true, false));
  all.push_back(BatchNetPage("batch_net1", IDD_BATCH_NET1));
  all.push_back(BatchNetPage("batch_net2", IDD_BATCH_NET2));
  all.push_back(PortPage("batch_com1", IDD_BATCH_COM1, kBatchIds, true, true, true));
  all.push_back(PortPage("batch_com2", IDD_BATCH_COM2, kBatchIds, false, true, false));
  all.push_back({"query_info", IDD_QUERY_INFO, "查询信息", true,
                 {{IDC_QINFO_MODEL, Kind::Static, "", true},
                  {IDC_QINFO_MAC, Kind::Static, "", true},
                  {IDC_QINFO_VERSION, Kind::Static, "", true},
                  {IDC_QINFO_NAME, Kind::Edit, "", true}},
                 {"型    号：", "MAC 地址：", "版 本 号：", "名    字："}, {}, {}});
  all.push_back({"query_net", IDD_QUERY_NET, "网络状态", true,
                 {{IDC_QNET_ADDRESS, Kind::IpAddress, "", true},
                  {IDC_QNET_MASK, Kind::IpAddress, "", true},
                  {IDC_QNET_GATEWAY, Kind::IpAddress, "", true}},
                 {"Zenta IP 地址：", "子网掩码：", "默认网关："}, {1054}, {}});
  all.push_back(StatusPort());
  for (const DialogSpec& d : ModalDialogs()) all.push_back(d);
  return all;
}

// Chinese only: no English text is stored.
const std::vector<StringSpec> kStrings = {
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
};

// Numbers between the listed ones hold nothing (the other families' 208 and 212 are not here).
const std::vector<int> kAbsentStrings = {159, 204, 208, 212, 213};

}  // namespace

const std::vector<ResourceBuild>& Builds() {
  static const std::vector<ResourceBuild> builds = [] {
    const std::vector<DialogSpec> dialogs = Dialogs();
    std::vector<int> ids;
    for (const DialogSpec& d : dialogs) ids.push_back(d.id);
    ResourceBuild gorvan = {"", L"familyD_resources.dll", ids, dialogs, kStrings, kAbsentStrings, {}};
    gorvan.chineseOnly = true;
    gorvan.firstLocalIpCommand = ID_LOCAL_IP_FIRST;
    return std::vector<ResourceBuild>{gorvan};
  }();
  return builds;
}

}  // namespace resource_probe
