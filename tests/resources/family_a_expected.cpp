// The second-generation plug-ins' resources: one build with the six per-server check boxes on
// page 196 (four-, eight- and sixteen-port models) and one with static labels there.
#include <windows.h>

#include "probe_builds.h"
#include "resource.h"

namespace resource_probe {
namespace {

#include "shared_dialogs_expected.inc"

using namespace lists;

// Bound by reference, so the settings, batch and status pages all expect the same work-mode list;
// a change to it moves all of them.
const Items& kWorkModes = kTcpWorkModes;

// `k` counts from 1, as the captions do: ServerLabel(3) is "服务器 3 的IP或域名：". The text serves as a
// check box's own text or as a static label, depending on the page.
std::string ServerLabel(int k) { return "服务器 " + std::to_string(k) + " 的IP或域名："; }
std::string ServerPortLabel(int k) { return "服务器 " + std::to_string(k) + " 端口："; }

// Borrowed pointers to id arrays, nothing owned. AddSocketPart reads elements 0 to 5, so each
// array needs at least six entries, ordered by server number.
struct PortIds {
  const int* addr;
  const int* port;
};
const PortIds kSettingIds = {zenta_family_a::kSettingServerAddr, zenta_family_a::kSettingServerPort};
const PortIds kBatchIds = {zenta_family_a::kBatchServerAddr, zenta_family_a::kBatchServerPort};

// The socket group of a settings or batch port page: work mode, device port, six servers, the
// local-address button. With check boxes the server labels are the boxes' texts.
void AddSocketPart(DialogSpec& d, int workMode, int devicePort, const PortIds& ids,
                   bool checkBoxes, const std::string& localIpText, int localIpId) {
  // The last member is the disabled state: work mode and device port start enabled, while the
  // server fields and the local-address button start disabled.
  d.controls.push_back({workMode, Kind::DropList, "", false});
  d.controls.push_back({devicePort, Kind::Edit, "", false});
  d.labels.insert(d.labels.end(), {"套接口参数", "工作方式：", "Zenta 端口："});
  // Captions count from 1 and the id arrays from 0, so server 6 uses element 5.
  for (int k = 1; k <= 6; ++k) {
    d.controls.push_back({ids.addr[k - 1], Kind::Edit, "", true});
    d.controls.push_back({ids.port[k - 1], Kind::Edit, "", true});
    d.labels.push_back(ServerPortLabel(k));
    // A check box carries the server label itself, so no static label is expected beside it. It
    // starts enabled although its two edit fields start disabled.
    if (checkBoxes)
      d.controls.push_back({zenta_family_a::kSettingServerCheck[k - 1], Kind::Check, ServerLabel(k), false});
    else
      d.labels.push_back(ServerLabel(k));
  }
  // Without the boxes their six ids must not occur at all. Batch pages come through here too, so
  // they are also held free of the settings page's box ids.
  if (!checkBoxes)
    d.absent.insert(d.absent.end(), std::begin(zenta_family_a::kSettingServerCheck),
                    std::end(zenta_family_a::kSettingServerCheck));
  d.controls.push_back({localIpId, Kind::PushButton, localIpText, true});
}

// The serial group: full (line parameters too) or reduced (serial mode and flow control).
void AddSerialPart(DialogSpec& d, bool full, int flowCtrl, Kind baudKind) {
  // These serial ids are literals because the settings and batch pages share them; only the
  // flow-control id differs and is passed in.
  d.labels.insert(d.labels.end(), {"串口参数", "串口工作方式：", "流量控制："});
  d.controls.push_back({1005, Kind::DropList, "", false});
  d.controls.push_back({flowCtrl, Kind::DropList, "", true});
  d.controls.push_back({1006, Kind::PushButton, "高级设置", false});
  if (full) {
    d.labels.insert(d.labels.end(), {"波特率：", "数据位：", "校验位：", "停止位："});
    // `baudKind` counts only on full pages: the settings page has a DropList, the batch page a
    // DropDown.
    d.controls.push_back({1031, baudKind, "", false});
    d.controls.push_back({1025, Kind::DropList, "", false});
    d.controls.push_back({1013, Kind::DropList, "", false});
    d.controls.push_back({1015, Kind::DropList, "", false});
  } else {
    // The same four numbers as in the branch above; a line parameter added there needs its id here
    // as well.
    d.absent.insert(d.absent.end(), {1031, 1025, 1013, 1015});
  }
}

// Must be given the same `full` and ids as AddSocketPart and AddSerialPart, so that each combo
// they add gets its list: seven on a full page, three on a reduced one.
void AddPortLists(DialogSpec& d, bool full, int workMode, int flowCtrl) {
  d.combos.push_back({workMode, kWorkModes});
  if (full) {
    d.combos.push_back({1031, kBauds});
    d.combos.push_back({1025, kDataBits});
    d.combos.push_back({1013, kParities});
    d.combos.push_back({1015, kStopBits});
  }
  d.combos.push_back({flowCtrl, kFlowCtrls});
  d.combos.push_back({1005, kSerialModes});
}

DialogSpec SettingPort(bool full, bool checkBoxes) {
  // The four empty braces are controls, labels, absent ids and combos, which the helpers below
  // append to.
  DialogSpec d{full ? "setting_com1" : "setting_com2", full ? IDD_SETTING_COM1 : IDD_SETTING_COM2,
               "串口参数设置", true, {}, {}, {}, {}};
  // The reduced page has no boxes in either build, hence `full &&`: SettingPort(false, true) and
  // SettingPort(false, false) describe the same page.
  AddSocketPart(d, IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, kSettingIds, full && checkBoxes, "本机 IP",
                IDC_COM_LOCAL_IP);
  if (full)
    d.controls.push_back({IDC_COM_USE_VIRTUAL_PORT, Kind::Check, kVirtualPort, false});
  else
    d.absent.push_back(IDC_COM_USE_VIRTUAL_PORT);
  AddSerialPart(d, full, IDC_COM_FLOW_CTRL, Kind::DropList);
  AddPortLists(d, full, IDC_COM_WORK_MODE, IDC_COM_FLOW_CTRL);
  return d;
}

// Takes no check-box flag, since the batch pages are expected to be alike in both builds.
DialogSpec BatchPort(bool full) {
  DialogSpec d{full ? "batch_com1" : "batch_com2", full ? IDD_BATCH_COM1 : IDD_BATCH_COM2,
               "串口参数设置", true, {}, {}, {}, {}};
  // The leading blank in the button text is part of what is expected; the settings page's button
  // has none.
  AddSocketPart(d, IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, kBatchIds, false, " 本机 IP",
                IDC_BCOM_LOCAL_IP);
  if (full)
    d.controls.push_back({IDC_BCOM_USE_VIRTUAL_PORT, Kind::Check, kVirtualPort, false});
  else
    d.absent.push_back(IDC_BCOM_USE_VIRTUAL_PORT);
  AddSerialPart(d, full, IDC_BCOM_FLOW_CTRL, Kind::DropDown);
  AddPortLists(d, full, IDC_BCOM_WORK_MODE, IDC_BCOM_FLOW_CTRL);
  return d;
}

DialogSpec StatusPort() {
  DialogSpec d{"query_com", IDD_QUERY_COM, "串口状态", true, {}, {}, {}, {}};
  // Every control on this page starts disabled, including those the loop adds. This assignment
  // replaces the whole list, so it has to stay ahead of the loop.
  d.controls = {
      {IDC_QCOM_WORK_MODE, Kind::DropList, "", true},
      {IDC_QCOM_USE_VIRTUAL_PORT, Kind::Check, kVirtualPort, true},
      {IDC_QCOM_BAUD, Kind::DropDown, "", true},
      {IDC_QCOM_DATA_BITS, Kind::DropDown, "", true},
      {IDC_QCOM_PARITY, Kind::DropList, "", true},
      {IDC_QCOM_STOP_BITS, Kind::DropDown, "", true},
      {IDC_QCOM_SERIAL_MODE, Kind::DropList, "", true},
      {IDC_QCOM_FLOW_CTRL, Kind::DropList, "", true},
      {IDC_QCOM_FLOW_STATE, Kind::DropList, "", true},
      {IDC_QCOM_INTERVAL, Kind::Edit, "", true},
      {IDC_QCOM_MAX_FRAME, Kind::Edit, "", true},
  };
  // The blanks inside these labels belong to the expected texts and differ from the settings
  // page's wording, e.g. "波 特 率 ：" against "波特率：".
  d.labels = {"套接口参数", "工作方式：", "串口参数", "波 特 率 ：", "数 据 位 ：", "校 验 位 ：",
              "停 止 位 ：", "串口工作方式：", "流量控制 ：", "流量控制状态：", "字节间隔超时：",
              "毫秒", "最大帧长度：", "字节"};
  // Each pass adds three edits and three labels; with the eleven controls above, the page ends up
  // with 29.
  for (int c = 1; c <= 6; ++c) {
    const std::string n = std::to_string(c);
    d.controls.push_back({zenta_family_a::kStatusConnState[c - 1], Kind::Edit, "", true});
    d.controls.push_back({zenta_family_a::kStatusConnPeerAddr[c - 1], Kind::Edit, "", true});
    d.controls.push_back({zenta_family_a::kStatusConnPeerPort[c - 1], Kind::Edit, "", true});
    d.labels.insert(d.labels.end(), {"连接 " + n + " 状态：", "对方 " + n + " IP或域名：", "对方 " + n + " 端口："});
  }
  // One list for each of the eight combos above. Stop bits use kStatusStopBits here, not the
  // kStopBits of the settings and batch pages.
  d.combos = {{IDC_QCOM_WORK_MODE, kWorkModes},     {IDC_QCOM_BAUD, kBauds},
              {IDC_QCOM_DATA_BITS, kDataBits},      {IDC_QCOM_PARITY, kParities},
              {IDC_QCOM_STOP_BITS, kStatusStopBits}, {IDC_QCOM_SERIAL_MODE, kSerialModes},
              {IDC_QCOM_FLOW_CTRL, kFlowCtrls},     {IDC_QCOM_FLOW_STATE, kFlowStates}};
  return d;
}

// Filled by position with plain numbers: two swapped ids still compile and only show up as failing
// checks.
const SharedDialogIds kShared = {
    {IDD_SETTING_INFO, IDC_INFO_MODEL, IDC_INFO_MAC, IDC_INFO_VERSION, IDC_INFO_NAME},
    {IDD_QUERY_INFO, IDC_QINFO_MODEL, IDC_QINFO_MAC, IDC_QINFO_VERSION, IDC_QINFO_NAME},
    {IDD_SETTING_NET, IDC_NET_AUTO_IP, IDC_NET_ADDRESS, IDC_NET_MASK, IDC_NET_GATEWAY, IDC_NET_DNS},
    {IDD_QUERY_NET, IDC_QNET_ADDRESS, IDC_QNET_MASK, IDC_QNET_GATEWAY, IDC_QNET_DNS},
    {IDD_ADVANCE_SETTING, IDC_ADV_INTERVAL, IDC_ADV_MAX_FRAME},
    {IDD_FAST_SETTING, IDC_FAST_AUTO_IP, IDC_FAST_ADDRESS, IDC_FAST_MASK},
    {IDD_LOGIN_PWD, IDC_PWD_NEW, IDC_PWD_CONFIRM},
    {IDD_BATCH_NET, IDC_BNET_AUTO_IP, IDC_BNET_START, IDC_BNET_END, IDC_BNET_MASK, IDC_BNET_GATEWAY, IDC_BNET_DNS},
};
const std::vector<int> kPortPages = {IDD_SETTING_COM1, IDD_SETTING_COM2, IDD_BATCH_COM1, IDD_BATCH_COM2, IDD_QUERY_COM};

// The dialogs of one build: with or without the six per-server check boxes on page 196.
std::vector<DialogSpec> Dialogs(bool serverCheckBoxes) {
  std::vector<DialogSpec> all = SharedDialogs(kShared);
  all.push_back(SettingPort(true, serverCheckBoxes));
  // Page 196 is described for both builds, so the suffix keeps the names apart:
  // "setting_com1_checks" and "setting_com1_labels". It must directly follow the push it renames.
  all.back().name += serverCheckBoxes ? "_checks" : "_labels";
  all.push_back(SettingPort(false, serverCheckBoxes));
  all.push_back(StatusPort());
  all.push_back(BatchPort(true));
  all.push_back(BatchPort(false));
  return all;
}

const std::vector<StringSpec> kStrings = WithAddressStrings({
    {IDS_PASSWORD_MISMATCH, "Error of password,try again !", "两次密码输入不一致，请重新输入！"},
    {IDS_PASSWORD_PROMPT, "Prompt", "提示"},
    {IDS_SETTING_CAPTION, "parameter setting", "参数设置"},
    {IDS_DUPLICATE_PORT, "Zenta Port can't collision!", "Zenta端口号不能相同！"},
    {IDS_LOAD_DEFAULT, "Load Default", "读取默认"},
    {IDS_SAVE_DEFAULT, "Save Default", "保存为默认"},
    {IDS_DEFAULT_SAVED, "Default setting is saved successful !", "默认参数保存成功！"},
    {IDS_DEFAULT_SAVE_FAILED, "Default setting is saved failed !", "默认参数保存失败！"},
    {IDS_DEFAULT_PROMPT, "Prompt", "提示信息"},
    {IDS_STATUS_CAPTION, "Parameter Status", "参数状态"},
    {IDS_NOT_CONNECTED, "No Connection", "未连接"},
    {IDS_CONNECTED, "Connected", "连接"},
    {IDS_PORT_SETTING_TITLE, "Serial port %d parameter setting", "串口%d参数设置"},
    {IDS_PORT_STATUS_TITLE, "Serial port %d status", "串口%d状态"},
    {IDS_BATCH_CAPTION, "Batch Setting", "批量设置"},
}, true);

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. It reads kShared, kPortPages and kStrings, which are initialised at start-up; don't
// call it from another source file's static initialiser.
const std::vector<ResourceBuild>& Builds() {
  static const std::vector<ResourceBuild> builds = [] {
    std::vector<ResourceBuild> b;
    b.push_back({"", L"familyA_checks.dll", AllDialogIds(kShared, kPortPages), Dialogs(true), kStrings, {}, {}});
    // Without check boxes only page 196 differs.
    std::vector<DialogSpec> labels;
    // Copies just the "setting_com1_labels" entry out of the temporary list.
    for (const DialogSpec& d : Dialogs(false))
      if (d.id == IDD_SETTING_COM1) labels.push_back(d);
    // The id list still names all dialogs, although only one is described in detail for this
    // build.
    b.push_back({"", L"familyA_nochecks.dll", AllDialogIds(kShared, kPortPages), labels, kStrings, {}, {}});
    return b;
  }();
  return builds;
}

}  // namespace resource_probe
