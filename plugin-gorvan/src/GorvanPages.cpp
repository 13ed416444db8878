#include "GorvanPages.h"

#include "SettingSheet.h"
#include "StatusSheet.h"
#include "app/PluginApp.h"
#include "device/TextField.h"
#include "resource.h"

namespace gorvan {

// The run-time class macros take unqualified base names.
using older::COlderPropertyPage;
using older::CQueryComPage;
using older::CQueryInfoPage;
using older::CQueryNetPage;
using older::CSerialPortPage;

namespace {
constexpr int kMaxPort = 65535;

// ---- the control tables -------------------------------------------------------------------------

constexpr older::SerialPageControls kSettingFull = {
    IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, IDC_COM_SERVER_ADDRESS, IDC_COM_SERVER_PORT, IDC_COM_LOCAL_IP,
    IDC_COM_USE_VIRTUAL_PORT, IDC_COM_BAUD, IDC_COM_DATA_BITS, IDC_COM_PARITY, IDC_COM_STOP_BITS,
    0, IDC_COM_FLOW_CTRL, IDC_COM_ADVANCED};
constexpr older::SerialPageControls kSettingReduced = {
    IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, IDC_COM_SERVER_ADDRESS, IDC_COM_SERVER_PORT, IDC_COM_LOCAL_IP,
    0, 0, 0, 0, 0, 0, IDC_COM_FLOW_CTRL, IDC_COM_ADVANCED};
constexpr older::SerialPageControls kBatchFull = {
    IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, IDC_BCOM_SERVER_ADDRESS, IDC_BCOM_SERVER_PORT, IDC_BCOM_LOCAL_IP,
    IDC_BCOM_USE_VIRTUAL_PORT, IDC_BCOM_BAUD, IDC_BCOM_DATA_BITS, IDC_BCOM_PARITY, IDC_BCOM_STOP_BITS,
    0, IDC_BCOM_FLOW_CTRL, IDC_BCOM_ADVANCED};
constexpr older::SerialPageControls kBatchReduced = {
    IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, IDC_BCOM_SERVER_ADDRESS, IDC_BCOM_SERVER_PORT, IDC_BCOM_LOCAL_IP,
    0, 0, 0, 0, 0, 0, IDC_BCOM_FLOW_CTRL, IDC_BCOM_ADVANCED};

// Server as an IP address control; both ports 1 to 65535. The setting pages show a flow value
// above 2 as the last item, the batch pages leave the list without a selection.
constexpr older::SerialPageOptions Options(bool full, older::FlowShow flow) {
  return {full, flow, true, false, 1, kMaxPort, 1, kMaxPort, true};
}

constexpr older::InfoControls kInfoControls = {IDC_INFO_MODEL, IDC_INFO_MAC, IDC_INFO_VERSION, IDC_INFO_NAME};
constexpr older::NetPageControls kNetControls = {IDC_NET_AUTO_IP, IDC_NET_ADDRESS, IDC_NET_MASK, IDC_NET_GATEWAY, 0};
constexpr older::BatchNetControls kBatchNetControls = {IDC_BNET_AUTO_IP, IDC_BNET_START,   IDC_BNET_END,
                                                       IDC_BNET_MASK,    IDC_BNET_GATEWAY, 0};
constexpr older::QueryInfoControls kQueryInfoControls = {IDC_QINFO_MODEL, IDC_QINFO_MAC, IDC_QINFO_VERSION,
                                                         IDC_QINFO_NAME};
constexpr older::QueryNetControls kQueryNetControls = {IDC_QNET_ADDRESS, IDC_QNET_MASK, IDC_QNET_GATEWAY, 0};
constexpr older::QueryComControls kQueryComControls = {
    IDC_QCOM_WORK_MODE, IDC_QCOM_STATE,     IDC_QCOM_PEER_PORT, IDC_QCOM_DEVICE_PORT, IDC_QCOM_USE_VIRTUAL_PORT,
    IDC_QCOM_BAUD,      IDC_QCOM_DATA_BITS, IDC_QCOM_PARITY,    IDC_QCOM_STOP_BITS,   IDC_QCOM_FLOW_CTRL,
    IDC_QCOM_FLOW_STATE, IDC_QCOM_INTERVAL, IDC_QCOM_MAX_FRAME, IDC_QCOM_PEER_ADDR,   0};

// The name "name.dat" holds for `identifier` (read from the file now), else `fallback`.
CString NameFromFile(const char (&identifier)[20], const CString& fallback) {
  zenta::CPluginApp& app = zenta::ThisApp();
  app.LoadDeviceNames();
  CString name;
  if (app.DeviceNameMap.Lookup(zenta::TextOf(identifier), name)) return name;
  return fallback;
}
}  // namespace

// ---- information pages --------------------------------------------------------------------------

CSettingInfo::CSettingInfo(UINT templateId) : older::CSettingInfoPage(templateId, kInfoControls) {}
CSettingInfo1::CSettingInfo1() : CSettingInfo(IDD_SETTING_INFO1) {}
CSettingInfo2::CSettingInfo2() : CSettingInfo(IDD_SETTING_INFO2) {}

CString CSettingInfo::DeviceName(older::CSettingSheet& sheet, const CString& shown) {
  return NameFromFile(sheet.m_identifier, shown);
}

// The file is merged first, so the names of other devices that it holds are kept.
void CSettingInfo::StoreName(older::CSettingSheet& sheet, const CString& name) {
  zenta::CPluginApp& app = zenta::ThisApp();
  app.LoadDeviceNames();
  app.DeviceNameMap.SetAt(zenta::TextOf(sheet.m_identifier), name);
  app.SaveDeviceNames();
}

// ---- network pages ------------------------------------------------------------------------------

CSettingNet1::CSettingNet1() : older::CNetworkPage(IDD_SETTING_NET1, kNetControls) {}
CSettingNet2::CSettingNet2() : older::CNetworkPage(IDD_SETTING_NET2, kNetControls) {}
CBatchNet1::CBatchNet1() : older::CBatchNetPage(IDD_BATCH_NET1, kBatchNetControls, false) {}
CBatchNet2::CBatchNet2() : older::CBatchNetPage(IDD_BATCH_NET2, kBatchNetControls, false) {}

// ---- serial-port pages --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGorvanSerialPage, CSerialPortPage)

CSettingCOM1::CSettingCOM1()
    : CGorvanSerialPage(IDD_SETTING_COM1, kSettingFull, Options(true, older::FlowShow::ClampToLast)) {}
CSettingCOM2::CSettingCOM2()
    : CGorvanSerialPage(IDD_SETTING_COM2, kSettingReduced, Options(false, older::FlowShow::ClampToLast)) {}
CBatchCOM1::CBatchCOM1() : CGorvanSerialPage(IDD_BATCH_COM1, kBatchFull, Options(true, older::FlowShow::LeaveOutside)) {}
CBatchCOM2::CBatchCOM2()
    : CGorvanSerialPage(IDD_BATCH_COM2, kBatchReduced, Options(false, older::FlowShow::LeaveOutside)) {}

bool CGorvanSerialPage::ServerEnabledFor(int) const { return WorkModeText() != "Tcp Server"; }

// ---- status pages -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQueryInfo, CQueryInfoPage)
IMPLEMENT_DYNAMIC(CQueryNet, CQueryNetPage)
IMPLEMENT_DYNAMIC(CQueryCOM, CQueryComPage)

CQueryInfo::CQueryInfo() : older::CQueryInfoPage(IDD_QUERY_INFO, kQueryInfoControls) {}
CQueryNet::CQueryNet() : older::CQueryNetPage(IDD_QUERY_NET, kQueryNetControls) {}
CQueryCOM::CQueryCOM() : older::CQueryComPage(IDD_QUERY_COM, kQueryComControls) {}

CString CQueryInfo::DeviceName(older::CStatusSheet& sheet, const CString& shown) {
  return NameFromFile(sheet.m_identifier, shown);
}

}  // namespace gorvan
