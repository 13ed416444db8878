// The resources of the first-generation plug-ins and ElvrenQw, one build per variant: Ambrel's
// (Ambrel, Corvel), Ambrel_GPRS's, Birkan's and ElvrenQw's four-connection build. The dialogs
// every family shares are checked on Ambrel's build; the variants' port pages on each.
#include <windows.h>

#include "probe_specs.h"
#include "resource.h"

namespace resource_probe {
namespace {

#include "shared_dialogs_expected.inc"

using namespace lists;

const Items kWorkModesWithUdp = {"Tcp Client", "Tcp Server", "UDP_Appointed", "UDP_Normal"};

enum class Variant { Ambrel, Gprs, Birkan, FourConnections };

// Where a variant's port pages differ: work-mode lists, start states, a label.
struct Traits {
  Items pageWorkModes;
  Items statusWorkModes;
  bool fullPagesLockPortAndUseBox;   // device port and use box start disabled on 196 and 198
  bool fullPagesFlowStartsEnabled;
  std::string settingServerLabel;    // the server address label on 196 (one-server layout)
};

Traits TraitsOf(Variant v) {
  Traits t{kWorkModesWithUdp, kWorkModesWithUdp, false, false, "服务器 的IP或域名："};
  if (v == Variant::Gprs) {
    t.pageWorkModes = {"Tcp Client"};
    t.statusWorkModes = {"Tcp Client", "UDP_Appointed"};
    t.fullPagesLockPortAndUseBox = true;
    t.fullPagesFlowStartsEnabled = true;
  }
  if (v == Variant::Birkan) t.settingServerLabel = "服务器的IP或域名：";
  if (v == Variant::FourConnections) t.pageWorkModes = t.statusWorkModes = kTcpWorkModes;
  return t;
}

// The ids of a settings (COM) or batch (BCOM) port page.
struct PortPageIds {
  int workMode, devicePort, useBox, localIp, serialMode, flowCtrl, advanced, baud, dataBits, parity, stopBits;
  std::string localIpText;
};
const PortPageIds kSettingIds = {IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, IDC_COM_USE_VIRTUAL_PORT,
                                 IDC_COM_LOCAL_IP, IDC_COM_SERIAL_MODE, IDC_COM_FLOW_CTRL,
                                 IDC_COM_ADVANCED, IDC_COM_BAUD, IDC_COM_DATA_BITS, IDC_COM_PARITY,
                                 IDC_COM_STOP_BITS, "本机 IP"};
const PortPageIds kBatchIds = {IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, IDC_BCOM_USE_VIRTUAL_PORT,
                               IDC_BCOM_LOCAL_IP, IDC_BCOM_SERIAL_MODE, IDC_BCOM_FLOW_CTRL,
                               IDC_BCOM_ADVANCED, IDC_BCOM_BAUD, IDC_BCOM_DATA_BITS, IDC_BCOM_PARITY,
                               IDC_BCOM_STOP_BITS, " 本机 IP"};

struct ServerRow {
  int addr, port;
  std::string addrLabel, portLabel;
};

// One server per port (first generation) or four (ElvrenQw), with their labels.
std::vector<ServerRow> ServerRows(Variant v, bool settings, bool full) {
  namespace fg = zenta_family_b::first_generation;
  namespace fc = zenta_family_b::four_connection;
  if (v != Variant::FourConnections) {
    const std::string label = settings && full ? TraitsOf(v).settingServerLabel : "服务器 的IP或域名：";
    return {{settings ? fg::kSettingServerAddr[0] : fg::kBatchServerAddr[0],
             settings ? fg::kSettingServerPort[0] : fg::kBatchServerPort[0], label, "服务器端口："}};
  }
  std::vector<ServerRow> rows;
  for (int k = 0; k < fc::kServersPerPort; ++k) {
    const std::string n = std::to_string(k + 1);
    const int port = settings ? fc::kSettingServerPort[k] : full ? fc::kBatchServerPort[k] : fc::kReducedBatchServerPort[k];
    // The reduced batch page words server 3's port label without the blank.
    const std::string portLabel = !settings && !full && k == 2 ? "服务器 3端口：" : "服务器 " + n + " 端口：";
    rows.push_back({settings ? fc::kSettingServerAddr[k] : fc::kBatchServerAddr[k], port,
                    "服务器 " + n + " 的IP或域名：", portLabel});
  }
  return rows;
}

// A settings or batch port page, full (196, 198) or reduced (18012, 18013).
DialogSpec PortPage(Variant v, bool settings, bool full) {
  const Traits t = TraitsOf(v);
  const PortPageIds& ids = settings ? kSettingIds : kBatchIds;
  DialogSpec d{std::string(settings ? "setting" : "batch") + (full ? "_com1" : "_com2"),
               settings ? (full ? IDD_SETTING_COM1 : IDD_SETTING_COM2) : (full ? IDD_BATCH_COM1 : IDD_BATCH_COM2),
               "串口参数设置", true, {}, {}, {}, {}};
  const bool locked = full && t.fullPagesLockPortAndUseBox;
  d.controls.push_back({ids.workMode, Kind::DropList, "", false});
  d.controls.push_back({ids.devicePort, Kind::Edit, "", locked});
  d.labels = {"套接口参数", "工作方式：", "Zenta 端口："};
  for (const ServerRow& row : ServerRows(v, settings, full)) {
    d.controls.push_back({row.addr, Kind::Edit, "", true});
    d.controls.push_back({row.port, Kind::Edit, "", true});
    d.labels.push_back(row.addrLabel);
    d.labels.push_back(row.portLabel);
  }
  d.controls.push_back({ids.localIp, Kind::PushButton, ids.localIpText, true});
  d.labels.insert(d.labels.end(), {"串口参数", "串口工作方式：", "流量控制："});
  d.controls.push_back({ids.serialMode, Kind::DropList, "", false});
  d.controls.push_back({ids.flowCtrl, Kind::DropList, "", !(full && t.fullPagesFlowStartsEnabled)});
  d.controls.push_back({ids.advanced, Kind::PushButton, "高级设置", false});
  d.combos.push_back({ids.workMode, t.pageWorkModes});
  if (full) {
    d.controls.push_back({ids.useBox, Kind::Check, kVirtualPort, locked});
    d.controls.push_back({ids.baud, settings ? Kind::DropList : Kind::DropDown, "", false});
    d.controls.push_back({ids.dataBits, Kind::DropList, "", false});
    d.controls.push_back({ids.parity, Kind::DropList, "", false});
    d.controls.push_back({ids.stopBits, Kind::DropList, "", false});
    d.labels.insert(d.labels.end(), {"波特率：", "数据位：", "校验位：", "停止位："});
    d.combos.insert(d.combos.end(), {{ids.baud, kBauds}, {ids.dataBits, kDataBits},
                                     {ids.parity, kParities}, {ids.stopBits, kStopBits}});
  } else {
    d.absent.push_back(ids.useBox);
    // 18013 of ElvrenQw reuses the parity and stop-bits numbers for server ports.
    if (v != Variant::FourConnections || settings) d.absent.insert(d.absent.end(), {ids.parity, ids.stopBits});
    d.absent.insert(d.absent.end(), {ids.baud, ids.dataBits});
  }
  d.combos.push_back({ids.flowCtrl, kFlowCtrls});
  d.combos.push_back({ids.serialMode, kSerialModes});
  return d;
}

// The status port page 18011: one connection with the device port, or four connections.
DialogSpec StatusPage(Variant v) {
  DialogSpec d{"query_com", IDD_QUERY_COM, "串口状态", true, {}, {}, {}, {}};
  d.controls = {
      {IDC_QCOM_WORK_MODE, Kind::DropDown, "", true},
      {IDC_QCOM_USE_VIRTUAL_PORT, Kind::Check, kVirtualPort, true},
      {IDC_QCOM_BAUD, Kind::DropDown, "", true},
      {IDC_QCOM_DATA_BITS, Kind::DropDown, "", true},
      {IDC_QCOM_PARITY, Kind::DropDown, "", true},
      {IDC_QCOM_STOP_BITS, Kind::DropDown, "", true},
      {IDC_QCOM_SERIAL_MODE, Kind::DropList, "", true},
      {IDC_QCOM_FLOW_CTRL, Kind::DropDown, "", true},
      {IDC_QCOM_FLOW_STATE, Kind::DropDown, "", true},
      {IDC_QCOM_INTERVAL, Kind::Edit, "", true},
      {IDC_QCOM_MAX_FRAME, Kind::Edit, "", true},
  };
  d.labels = {"套接口参数", "工作方式：", "串口参数", "  波 特 率 ：", "  数 据 位 ：", "  校 验 位 ：",
              "  停 止 位 ：", "串口工作方式：", "  流量控制 ：", "流量控制状态：", "字节间隔超时：",
              "毫秒", "最大帧长度：", "字节"};
  if (v == Variant::FourConnections) {
    namespace fc = zenta_family_b::four_connection;
    for (int c = 0; c < fc::kServersPerPort; ++c) {
      const std::string n = std::to_string(c + 1);
      d.controls.push_back({fc::kStatusConnState[c], Kind::Edit, "", true});
      d.controls.push_back({fc::kStatusConnPeerAddr[c], Kind::Edit, "", true});
      d.controls.push_back({fc::kStatusConnPeerPort[c], Kind::Edit, "", true});
      d.labels.insert(d.labels.end(), {"连接 " + n + " 状态：", "对方 " + n + " IP或域名：", "对方 " + n + " 端口："});
    }
    d.absent.push_back(IDC_QCOM_DEVICE_PORT);
  } else {
    d.controls.push_back({IDC_QCOM_CONN1_STATE, Kind::Edit, "", true});
    d.controls.push_back({IDC_QCOM_CONN1_PEER_ADDR, Kind::Edit, "", true});
    d.controls.push_back({IDC_QCOM_CONN1_PEER_PORT, Kind::Edit, "", true});
    d.controls.push_back({IDC_QCOM_DEVICE_PORT, Kind::Edit, "", true});
    d.labels.insert(d.labels.end(), {"连接状态：", "对方IP或域名：", "对方端口：", "Zenta 端口："});
  }
  d.combos = {{IDC_QCOM_WORK_MODE, TraitsOf(v).statusWorkModes}, {IDC_QCOM_BAUD, kBauds},
              {IDC_QCOM_DATA_BITS, kDataBits},  {IDC_QCOM_PARITY, kParities},
              {IDC_QCOM_STOP_BITS, kStatusStopBits}, {IDC_QCOM_SERIAL_MODE, kSerialModes},
              {IDC_QCOM_FLOW_CTRL, kFlowCtrls}, {IDC_QCOM_FLOW_STATE, kFlowStates}};
  return d;
}

std::vector<DialogSpec> PortPages(Variant v) {
  return {PortPage(v, true, true), PortPage(v, true, false), PortPage(v, false, true),
          PortPage(v, false, false), StatusPage(v)};
}

const std::vector<StringSpec> kStrings = {
    {IDS_PASSWORD_MISMATCH, "Error of password,try again !", "两次密码输入不一致，请重新输入！"},
    {IDS_PASSWORD_PROMPT, "Prompt", "提示"},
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
    {IDS_SERIAL_MODE_232, "232 Mode", "232方式"},
    {IDS_PORT_SETTING_TITLE, "Serial port %d parameter setting", "串口%d参数设置"},
    {IDS_PORT_STATUS_TITLE, "Serial port %d status", "串口%d状态"},
    {IDS_BATCH_CAPTION, "Batch Setting", "批量设置"},
};
const StringSpec kDuplicatePort = {IDS_DUPLICATE_PORT, "Zenta port can not collesion.", "Zenta端口号不能相同！"};

// Family A's string numbers that family B has no string under: 200 (B: dialog 200 only), 216 and
// the second-generation password strings 155 and 156.
const std::vector<int> kNotFamilyBStrings = {155, 156, 200, 216};

}  // namespace

const std::vector<ResourceBuild>& Builds() {
  static const std::vector<ResourceBuild> builds = [] {
    std::vector<ResourceBuild> b;
    std::vector<int> noDuplicateString = kNotFamilyBStrings;
    noDuplicateString.push_back(IDS_DUPLICATE_PORT);
    std::vector<DialogSpec> ambrel = SharedDialogs();
    for (const DialogSpec& d : PortPages(Variant::Ambrel)) ambrel.push_back(d);
    b.push_back({"ambrel", L"familyB_ambrel.dll", AllDialogIds(), ambrel, kStrings, noDuplicateString, {}});
    // Corvel's resources are Ambrel's, byte for byte.
    b.push_back({"corvel", L"familyB_corvel.dll", AllDialogIds(), {}, kStrings, noDuplicateString,
                 L"familyB_ambrel.dll"});
    b.push_back({"gprs", L"familyB_gprs.dll", AllDialogIds(), PortPages(Variant::Gprs), kStrings, noDuplicateString, {}});
    b.push_back({"birkan", L"familyB_birkan.dll", AllDialogIds(), PortPages(Variant::Birkan), kStrings, noDuplicateString, {}});
    std::vector<StringSpec> withDuplicate = kStrings;
    withDuplicate.push_back(kDuplicatePort);
    b.push_back({"fourconn", L"familyB_fourconn.dll", AllDialogIds(), PortPages(Variant::FourConnections),
                 withDuplicate, kNotFamilyBStrings, {}});
    // ElvrenQw's plug-in itself: every dialog it shows, with the four-connection port pages.
    std::vector<DialogSpec> elvrenQw = SharedDialogs();
    for (const DialogSpec& d : PortPages(Variant::FourConnections)) elvrenQw.push_back(d);
    b.push_back({"elvrenqw", L"ElvrenQw.dll", AllDialogIds(), elvrenQw, withDuplicate, kNotFamilyBStrings, {}});
    return b;
  }();
  return builds;
}

}  // namespace resource_probe
