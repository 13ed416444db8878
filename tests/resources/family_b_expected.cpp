// The resources of the first-generation plug-ins and ElvrenQw, one build per variant: Ambrel's
// (Ambrel, Corvel), Ambrel_GPRS's, Birkan's and ElvrenQw's four-connection build. The dialogs
// every family shares are checked on Ambrel's build; the variants' port pages on each. The
// plug-ins with a variant of their own (ElvrenQw, Ambrel_GPRS, Birkan) are probed as built too.
#include <windows.h>

#include "family_b_numbers.h"
#include "probe_builds.h"

namespace resource_probe {
namespace {

#include "shared_dialogs_expected.inc"

using namespace lists;
using namespace family_b_numbers;

// The control numbers of family B's shared dialogs.
const SharedDialogIds kShared = {
    {18015, 1024, 1025, 1027, 1002},        // information: model, hardware address, version, name
    {kQueryInfo, 1050, 1051, 1069, 1002},   // status information
    {18014, 1046, 1035, 1036, 1037, 1054},  // network: automatic, address, mask, gateway, DNS
    {kQueryNet, 1052, 1053, 1037, 1054},    // status network: address, mask, gateway, DNS
    {168, 1047, 1048},                      // advanced: interval, maximum frame
    {130, 1071, 1001, 1002},                // quick setting: automatic, address, mask
    {171, 1056, 1057},                      // web password: new, confirmation
    {18016, 1066, 1064, 1065, 1053, 1037, 1054},  // batch network: automatic, start, end, mask, gateway, DNS
};
const std::vector<int> kPortPages = {kSettingCom1, kSettingCom2, kBatchCom1, kBatchCom2, kQueryCom};

const Items kWorkModesWithUdp = {"Tcp Client", "Tcp Server", "UDP_Appointed", "UDP_Normal"};

enum class Variant { Ambrel, Gprs, Birkan, FourConnection };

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
  if (v == Variant::FourConnection) t.pageWorkModes = t.statusWorkModes = kTcpWorkModes;
  return t;
}

struct ServerRow {
  int addr, port;
  std::string addrLabel, portLabel;
};

// One server per port (first generation) or four (ElvrenQw), with their labels.
std::vector<ServerRow> ServerRows(Variant v, bool settings, bool full) {
  if (v != Variant::FourConnection) {
    const std::string label = settings && full ? TraitsOf(v).settingServerLabel : "服务器 的IP或域名：";
    const Server& server = settings ? kSettingServer : kBatchServer;
    return {{server.addr, server.port, label, "服务器端口："}};
  }
  const Server* servers = settings ? kSettingServers4 : full ? kBatchServers4 : kReducedBatchServers4;
  std::vector<ServerRow> rows;
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    // The reduced batch page words server 3's port label without the blank.
    const std::string portLabel = !settings && !full && k == 2 ? "服务器 3端口：" : "服务器 " + n + " 端口：";
    rows.push_back({servers[k].addr, servers[k].port, "服务器 " + n + " 的IP或域名：", portLabel});
  }
  return rows;
}

// A settings or batch port page, full (196, 198) or reduced (18012, 18013).
DialogSpec PortPage(Variant v, bool settings, bool full) {
  const Traits t = TraitsOf(v);
  const PortPageIds& ids = settings ? kSettingPage : kBatchPage;
  DialogSpec d{std::string(settings ? "setting" : "batch") + (full ? "_com1" : "_com2"),
               settings ? (full ? kSettingCom1 : kSettingCom2) : (full ? kBatchCom1 : kBatchCom2),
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
  d.controls.push_back({ids.localIp, Kind::PushButton, settings ? "本机 IP" : " 本机 IP", true});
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
    if (v != Variant::FourConnection || settings) d.absent.insert(d.absent.end(), {ids.parity, ids.stopBits});
    d.absent.insert(d.absent.end(), {ids.baud, ids.dataBits});
  }
  d.combos.push_back({ids.flowCtrl, kFlowCtrls});
  d.combos.push_back({ids.serialMode, kSerialModes});
  return d;
}

// The status port page 18011: one connection with the device port, or four connections.
DialogSpec StatusPage(Variant v) {
  const StatusPageIds& n = kStatusPage;
  DialogSpec d{"query_com", kQueryCom, "串口状态", true, {}, {}, {}, {}};
  d.controls = {
      {n.workMode, Kind::DropDown, "", true},
      {n.useBox, Kind::Check, kVirtualPort, true},
      {n.baud, Kind::DropDown, "", true},
      {n.dataBits, Kind::DropDown, "", true},
      {n.parity, Kind::DropDown, "", true},
      {n.stopBits, Kind::DropDown, "", true},
      {n.serialMode, Kind::DropList, "", true},
      {n.flowCtrl, Kind::DropDown, "", true},
      {n.flowState, Kind::DropDown, "", true},
      {n.interval, Kind::Edit, "", true},
      {n.maxFrame, Kind::Edit, "", true},
  };
  d.labels = {"套接口参数", "工作方式：", "串口参数", "  波 特 率 ：", "  数 据 位 ：", "  校 验 位 ：",
              "  停 止 位 ：", "串口工作方式：", "  流量控制 ：", "流量控制状态：", "字节间隔超时：",
              "毫秒", "最大帧长度：", "字节"};
  auto addConnection = [&d](const Connection& c) {
    d.controls.push_back({c.state, Kind::Edit, "", true});
    d.controls.push_back({c.peerAddr, Kind::Edit, "", true});
    d.controls.push_back({c.peerPort, Kind::Edit, "", true});
  };
  if (v == Variant::FourConnection) {
    for (int c = 0; c < 4; ++c) {
      const std::string k = std::to_string(c + 1);
      addConnection(kConnections4[c]);
      d.labels.insert(d.labels.end(), {"连接 " + k + " 状态：", "对方 " + k + " IP或域名：", "对方 " + k + " 端口："});
    }
    d.absent.push_back(kStatusDevicePort);
  } else {
    addConnection(kConnection);
    d.controls.push_back({kStatusDevicePort, Kind::Edit, "", true});
    d.labels.insert(d.labels.end(), {"连接状态：", "对方IP或域名：", "对方端口：", "Zenta 端口："});
  }
  d.combos = {{n.workMode, TraitsOf(v).statusWorkModes}, {n.baud, kBauds},
              {n.dataBits, kDataBits},                   {n.parity, kParities},
              {n.stopBits, kStatusStopBits},             {n.serialMode, kSerialModes},
              {n.flowCtrl, kFlowCtrls},                  {n.flowState, kFlowStates}};
  return d;
}

std::vector<DialogSpec> PortPages(Variant v) {
  return {PortPage(v, true, true), PortPage(v, true, false), PortPage(v, false, true),
          PortPage(v, false, false), StatusPage(v)};
}

const std::vector<StringSpec> kStrings = WithAddressStrings({
    {kPasswordMismatch, "Error of password,try again !", "两次密码输入不一致，请重新输入！"},
    {kPasswordPrompt, "Prompt", "提示"},
    {kSettingCaption, "parameter setting", "参数设置"},
    {kLoadDefault, "Load Default", "读取默认"},
    {kSaveDefault, "Save Default", "保存为默认"},
    {kDefaultSaved, "Default setting is saved successful !", "默认参数保存成功！"},
    {kDefaultSaveFailed, "Default setting is saved failed !", "默认参数保存失败！"},
    {kDefaultPrompt, "Prompt", "提示信息"},
    {kAdvancedCaption, "Advanced", "高级"},
    {kStatusCaption, "Parameter Status", "参数状态"},
    {kNotConnected, "No Connection", "未连接"},
    {kConnected, "Connected", "连接"},
    {kSerialMode232, "232 Mode", "232方式"},
    {kPortSettingTitle, "Serial port %d parameter setting", "串口%d参数设置"},
    {kPortStatusTitle, "Serial port %d status", "串口%d状态"},
    {kBatchCaption, "Batch Setting", "批量设置"},
}, true);
const StringSpec kDuplicatePortString = {kDuplicatePort, "Zenta port can not collesion.", "Zenta端口号不能相同！"};

// Family A's string numbers that family B has no string under: 200 (B: dialog 200 only), 216 and
// the second-generation password strings 155 and 156.
const std::vector<int> kNotFamilyBStrings = {155, 156, 200, 216};

}  // namespace

const std::vector<ResourceBuild>& Builds() {
  static const std::vector<ResourceBuild> builds = [] {
    std::vector<ResourceBuild> b;
    std::vector<int> noDuplicateString = kNotFamilyBStrings;
    noDuplicateString.push_back(kDuplicatePort);
    std::vector<DialogSpec> ambrel = SharedDialogs(kShared);
    for (const DialogSpec& d : PortPages(Variant::Ambrel)) ambrel.push_back(d);
    b.push_back({"ambrel", L"familyB_ambrel.dll", AllDialogIds(kShared, kPortPages), ambrel, kStrings, noDuplicateString, {}});
    // Corvel's resources are Ambrel's, byte for byte.
    b.push_back({"corvel", L"familyB_corvel.dll", AllDialogIds(kShared, kPortPages), {}, kStrings, noDuplicateString,
                 L"familyB_ambrel.dll"});
    b.push_back({"gprs", L"familyB_gprs.dll", AllDialogIds(kShared, kPortPages), PortPages(Variant::Gprs), kStrings, noDuplicateString, {}});
    b.push_back({"birkan", L"familyB_birkan.dll", AllDialogIds(kShared, kPortPages), PortPages(Variant::Birkan), kStrings, noDuplicateString, {}});
    std::vector<StringSpec> withDuplicate = kStrings;
    withDuplicate.push_back(kDuplicatePortString);
    b.push_back({"fourconn", L"familyB_fourconn.dll", AllDialogIds(kShared, kPortPages), PortPages(Variant::FourConnection),
                 withDuplicate, kNotFamilyBStrings, {}});
    // The plug-ins whose variant has resources of its own, probed in the deliverable itself: every
    // dialog it shows, with the variant's port pages.
    struct Plugin { const char* name; const wchar_t* dll; Variant variant; };
    const Plugin plugins[] = {{"elvrenqw", L"ElvrenQw.dll", Variant::FourConnection},
                              {"gprs_plugin", L"Ambrel_GPRS.dll", Variant::Gprs},
                              {"birkan_plugin", L"Birkan.dll", Variant::Birkan}};
    for (const Plugin& p : plugins) {
      std::vector<DialogSpec> dialogs = SharedDialogs(kShared);
      for (const DialogSpec& d : PortPages(p.variant)) dialogs.push_back(d);
      const bool four = p.variant == Variant::FourConnection;  // the only build with string 215
      b.push_back({p.name, p.dll, AllDialogIds(kShared, kPortPages), dialogs, four ? withDuplicate : kStrings,
                   four ? kNotFamilyBStrings : noDuplicateString, {}});
    }
    return b;
  }();
  return builds;
}

}  // namespace resource_probe
