#include "GorvanPages.h"

#include "app/PluginApp.h"
#include "device/TextField.h"
#include "resource.h"

namespace gorvan {

// The run-time class macros take unqualified base names.
using older::COlderPropertyPage;
using older::CQueryComPage;
using older::CQueryInfoPage;
using older::CQueryNetPage;
using older::COlderSerialPage;

namespace {
// The largest value a 16-bit port number can hold. Port 0 is kept out by the lower bound of 1 in
// the rows.
constexpr int kMaxPort = 65535;

// ---- the control tables -------------------------------------------------------------------------

using older::Event;
using older::Role;

// The server is an IP address control; both ports 1 to 65535.
constexpr older::SerialRow kSettingFull[] = {
    {Role::WorkMode, IDC_COM_WORK_MODE, Event::SelChange, 0, 0},
    {Role::ServerAddress, IDC_COM_SERVER_ADDRESS, Event::None, 0, 0},
    {Role::UseBox, IDC_COM_USE_VIRTUAL_PORT, Event::None, 0, 0},
    {Role::Baud, IDC_COM_BAUD, Event::None, 0, 0},
    {Role::DataBits, IDC_COM_DATA_BITS, Event::None, 0, 0},
    {Role::Parity, IDC_COM_PARITY, Event::None, 0, 0},
    {Role::StopBits, IDC_COM_STOP_BITS, Event::None, 0, 0},
    {Role::Flow, IDC_COM_FLOW_CTRL, Event::None, 0, 0},
    {Role::LocalIp, IDC_COM_LOCAL_IP, Event::Clicked, 0, 0},
    {Role::DevicePort, IDC_COM_DEVICE_PORT, Event::None, 1, kMaxPort},
    {Role::ServerPort, IDC_COM_SERVER_PORT, Event::None, 1, kMaxPort},
    {Role::Advanced, IDC_COM_ADVANCED, Event::Clicked, 0, 0},
};
// Seven of the twelve roles of the full table. The use box, baud rate, data bits, parity and stop
// bits have no row here, while flow control and both port ranges stay.
constexpr older::SerialRow kSettingReduced[] = {
    {Role::WorkMode, IDC_COM_WORK_MODE, Event::SelChange, 0, 0},
    {Role::LocalIp, IDC_COM_LOCAL_IP, Event::Clicked, 0, 0},
    {Role::Flow, IDC_COM_FLOW_CTRL, Event::None, 0, 0},
    {Role::DevicePort, IDC_COM_DEVICE_PORT, Event::None, 1, kMaxPort},
    {Role::ServerPort, IDC_COM_SERVER_PORT, Event::None, 1, kMaxPort},
    {Role::ServerAddress, IDC_COM_SERVER_ADDRESS, Event::None, 0, 0},
    {Role::Advanced, IDC_COM_ADVANCED, Event::Clicked, 0, 0},
};
// The same roles, events and ranges as kSettingFull in the same order, on the batch dialog's ids.
// A change to one table usually belongs in the other too, or the setting and batch pages drift
// apart.
constexpr older::SerialRow kBatchFull[] = {
    {Role::WorkMode, IDC_BCOM_WORK_MODE, Event::SelChange, 0, 0},
    {Role::ServerAddress, IDC_BCOM_SERVER_ADDRESS, Event::None, 0, 0},
    {Role::UseBox, IDC_BCOM_USE_VIRTUAL_PORT, Event::None, 0, 0},
    {Role::Baud, IDC_BCOM_BAUD, Event::None, 0, 0},
    {Role::DataBits, IDC_BCOM_DATA_BITS, Event::None, 0, 0},
    {Role::Parity, IDC_BCOM_PARITY, Event::None, 0, 0},
    {Role::StopBits, IDC_BCOM_STOP_BITS, Event::None, 0, 0},
    {Role::Flow, IDC_BCOM_FLOW_CTRL, Event::None, 0, 0},
    {Role::LocalIp, IDC_BCOM_LOCAL_IP, Event::Clicked, 0, 0},
    {Role::DevicePort, IDC_BCOM_DEVICE_PORT, Event::None, 1, kMaxPort},
    {Role::ServerPort, IDC_BCOM_SERVER_PORT, Event::None, 1, kMaxPort},
    {Role::Advanced, IDC_BCOM_ADVANCED, Event::Clicked, 0, 0},
};
// The batch counterpart of kSettingReduced, row for row.
constexpr older::SerialRow kBatchReduced[] = {
    {Role::WorkMode, IDC_BCOM_WORK_MODE, Event::SelChange, 0, 0},
    {Role::LocalIp, IDC_BCOM_LOCAL_IP, Event::Clicked, 0, 0},
    {Role::Flow, IDC_BCOM_FLOW_CTRL, Event::None, 0, 0},
    {Role::DevicePort, IDC_BCOM_DEVICE_PORT, Event::None, 1, kMaxPort},
    {Role::ServerPort, IDC_BCOM_SERVER_PORT, Event::None, 1, kMaxPort},
    {Role::ServerAddress, IDC_BCOM_SERVER_ADDRESS, Event::None, 0, 0},
    {Role::Advanced, IDC_BCOM_ADVANCED, Event::Clicked, 0, 0},
};

// The setting pages show every flow value other than 0 and 1 as the last item, the batch pages
// leave the list without a selection.
constexpr zenta::LocalAddressMenu kLocalIpMenu = {IDR_LOCAL_IP_MENU, ID_LOCAL_IP_FIRST, 10};
constexpr older::SerialPageOptions kSettingOptions = {kLocalIpMenu, older::FlowShow::ClampToLast, false};
constexpr older::SerialPageOptions kBatchOptions = {kLocalIpMenu, older::FlowShow::LeaveOutside, false};

// No DNS and no serial-mode controls.
constexpr older::InfoControls kInfoControls = {
    .model = IDC_INFO_MODEL, .macAddress = IDC_INFO_MAC, .version = IDC_INFO_VERSION, .name = IDC_INFO_NAME};
// The 0 fills the DNS slot in place of a control id. One table serves both setting network pages,
// so their two templates must use the same ids for these controls.
constexpr older::NetPageControls kNetControls = {
    .autoIp = IDC_NET_AUTO_IP, .address = IDC_NET_ADDRESS, .mask = IDC_NET_MASK, .gateway = IDC_NET_GATEWAY, .dns = 0};
// A batch covers several devices, so a start and an end address stand where the setting page has a
// single address.
constexpr older::BatchNetControls kBatchNetControls = {.autoIp = IDC_BNET_AUTO_IP, .start = IDC_BNET_START,
                                                       .end = IDC_BNET_END, .mask = IDC_BNET_MASK,
                                                       .gateway = IDC_BNET_GATEWAY, .dns = 0};
constexpr older::QueryInfoControls kQueryInfoControls = {
    .model = IDC_QINFO_MODEL, .macAddress = IDC_QINFO_MAC, .version = IDC_QINFO_VERSION, .name = IDC_QINFO_NAME};
constexpr older::QueryNetControls kQueryNetControls = {
    .address = IDC_QNET_ADDRESS, .mask = IDC_QNET_MASK, .gateway = IDC_QNET_GATEWAY, .dns = 0};
// The last two members are string ids for the connection state, not control ids like the others.
// The 0 stands where a serial-mode control would be named.
constexpr older::QueryComControls kQueryComControls = {
    .workMode = IDC_QCOM_WORK_MODE, .state = IDC_QCOM_STATE, .peerPort = IDC_QCOM_PEER_PORT,
    .devicePort = IDC_QCOM_DEVICE_PORT, .useBox = IDC_QCOM_USE_VIRTUAL_PORT, .baud = IDC_QCOM_BAUD,
    .dataBits = IDC_QCOM_DATA_BITS, .parity = IDC_QCOM_PARITY, .stopBits = IDC_QCOM_STOP_BITS,
    .flow = IDC_QCOM_FLOW_CTRL, .flowState = IDC_QCOM_FLOW_STATE, .interval = IDC_QCOM_INTERVAL,
    .maxFrame = IDC_QCOM_MAX_FRAME, .peerAddress = IDC_QCOM_PEER_ADDR, .serialMode = 0,
    .notConnected = IDS_NOT_CONNECTED, .connected = IDS_CONNECTED};

// The name "name.dat" holds for the sheet's device (read from the file now), else `fallback`.
CString NameFromFile(const zenta::SheetRecords& sheet, const CString& fallback) {
  // Without an identifier there is no key to look up, so the file is not read at all.
  if (!sheet.identifier) return fallback;
  // A reference to the array keeps its length of 20 in the type; a plain char pointer would lose
  // it.
  const char(&identifier)[20] = *sheet.identifier;
  zenta::CPluginApp& app = zenta::ThisApp();
  // Loaded again on every call, so a name saved since the last call is found. The cost is one load
  // of the names per call.
  app.LoadDeviceNames();
  CString name;
  // The test is whether the key exists, not whether the name has text: a name stored as empty is
  // returned empty and does not give way to the fallback.
  if (app.DeviceNameMap.Lookup(zenta::TextOf(identifier), name)) return name;
  return fallback;
}
}  // namespace

// ---- information pages --------------------------------------------------------------------------

CSettingInfo::CSettingInfo(UINT templateId) : older::CSettingInfoPage(templateId, kInfoControls) {}
// Both information pages inherit the name handling of CSettingInfo and differ only in their dialog
// template.
CSettingInfo1::CSettingInfo1() : CSettingInfo(IDD_SETTING_INFO1) {}
CSettingInfo2::CSettingInfo2() : CSettingInfo(IDD_SETTING_INFO2) {}

// The name already shown is the fallback, so a device without an entry in the file keeps it.
CString CSettingInfo::DeviceName(const zenta::SheetRecords& sheet, const CString& shown) {
  return NameFromFile(sheet, shown);
}

// The file is merged first, so the names of other devices that it holds are kept.
void CSettingInfo::StoreName(const zenta::SheetRecords& sheet, const CString& name) {
  // A name can only be stored under a device's identifier; without one, neither the map nor the
  // file is touched.
  if (!sheet.identifier) return;
  zenta::CPluginApp& app = zenta::ThisApp();
  app.LoadDeviceNames();
  // Set after the load, because a load could bring the old name back. With "Gate" in the file and
  // "Door" typed, this order saves "Door".
  app.DeviceNameMap.SetAt(zenta::TextOf(*sheet.identifier), name);
  // Saving reports nothing: if the file cannot be opened, the new name stays in the map only.
  app.SaveDeviceNames();
}

// ---- network pages ------------------------------------------------------------------------------

CSettingNet1::CSettingNet1() : older::CNetworkPage(IDD_SETTING_NET1, kNetControls) {}
CSettingNet2::CSettingNet2() : older::CNetworkPage(IDD_SETTING_NET2, kNetControls) {}
// Both batch network pages pass the same table and flag, so only the template tells them apart.
CBatchNet1::CBatchNet1() : older::CBatchNetPage(IDD_BATCH_NET1, kBatchNetControls, false) {}
CBatchNet2::CBatchNet2() : older::CBatchNetPage(IDD_BATCH_NET2, kBatchNetControls, false) {}

// ---- serial-port pages --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGorvanSerialPage, COlderSerialPage)

CSettingCOM1::CSettingCOM1() : CGorvanSerialPage(IDD_SETTING_COM1, older::RowsOf(kSettingFull), kSettingOptions) {}
// The second setting page takes the reduced rows, and its template must hold the controls they
// name. The row tables have static storage, so they outlive every page that uses them.
CSettingCOM2::CSettingCOM2() : CGorvanSerialPage(IDD_SETTING_COM2, older::RowsOf(kSettingReduced), kSettingOptions) {}
CBatchCOM1::CBatchCOM1() : CGorvanSerialPage(IDD_BATCH_COM1, older::RowsOf(kBatchFull), kBatchOptions) {}
// Pairs the reduced rows with the batch options, as CSettingCOM2 does with the setting options.
CBatchCOM2::CBatchCOM2() : CGorvanSerialPage(IDD_BATCH_COM2, older::RowsOf(kBatchReduced), kBatchOptions) {}

// Ignores the index and compares the text, so the order of the list's items does not matter but
// their spelling does. "Tcp Client" gives true and "Tcp Server" false; "TCP Server" would give
// true, because the comparison is case-sensitive. Renaming or translating the item would therefore
// leave the server controls enabled in that mode.
bool CGorvanSerialPage::ServerEnabledFor(int) const { return WorkModeText() != "Tcp Server"; }

// ---- status pages -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQueryInfo, CQueryInfoPage)
IMPLEMENT_DYNAMIC(CQueryNet, CQueryNetPage)
IMPLEMENT_DYNAMIC(CQueryCOM, CQueryComPage)

CQueryInfo::CQueryInfo() : older::CQueryInfoPage(IDD_QUERY_INFO, kQueryInfoControls) {}
CQueryNet::CQueryNet() : older::CQueryNetPage(IDD_QUERY_NET, kQueryNetControls) {}
CQueryCOM::CQueryCOM() : older::CQueryComPage(IDD_QUERY_COM, kQueryComControls) {}

// Uses the same lookup as the setting page, so both show the same name for a device. It only
// reads: this class has no StoreName override.
CString CQueryInfo::DeviceName(const zenta::SheetRecords& sheet, const CString& shown) {
  return NameFromFile(sheet, shown);
}

}  // namespace gorvan
