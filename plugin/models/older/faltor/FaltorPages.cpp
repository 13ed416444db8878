#include "FaltorPages.h"

#include "LineageResources.h"
#include "ParityTable.h"
#include "SettingSheet.h"
#include "StatusSheet.h"
#include "classlib/dialog.h"
#include "device/TextField.h"
#include "device/VersionText.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "zenta/setting_api.h"

namespace faltor {

// The run-time class macros take unqualified base names.
using older::COlderPropertyPage;
using older::CSerialPortPage;

namespace {
constexpr int kModelTextSize = 60;
constexpr int kNameChars = 19;
constexpr int kMaxPort = 65535;

CString Number(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// The device's model text; false when the device library has none for the model.
bool ModelText(const zenta::DeviceInfo& info, CString& text) {
  char model[kModelTextSize] = {};
  if (!GetModelString(info.ModelId, model, kModelTextSize)) return false;
  model[kModelTextSize - 1] = '\0';
  text = model;
  return true;
}

CString VersionOf(const zenta::DeviceInfo& info) {
  return zenta::FirmwareVersionText(info.FirmwareVersion, zenta::ThisModel().version);
}

// ---- the control tables -------------------------------------------------------------------------

constexpr older::SerialPageControls kSettingFull = {
    IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, IDC_COM_SERVER,    IDC_COM_SERVER_PORT, IDC_COM_LOCAL_IP,
    IDC_COM_USE_VIRTUAL_PORT, IDC_COM_BAUD, IDC_COM_DATA_BITS, IDC_COM_PARITY,      IDC_COM_STOP_BITS,
    IDC_COM_SERIAL_MODE, IDC_COM_FLOW_CTRL, IDC_COM_ADVANCED};
constexpr older::SerialPageControls kSettingReduced = {
    IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, IDC_COM_SERVER, IDC_COM_SERVER_PORT, IDC_COM_LOCAL_IP,
    0, 0, 0, 0, 0, IDC_COM_SERIAL_MODE, IDC_COM_FLOW_CTRL, IDC_COM_ADVANCED};
constexpr older::SerialPageControls kBatchFull = {
    IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, IDC_BCOM_SERVER,    IDC_BCOM_SERVER_PORT, IDC_BCOM_LOCAL_IP,
    IDC_BCOM_USE_VIRTUAL_PORT, IDC_BCOM_BAUD, IDC_BCOM_DATA_BITS, IDC_BCOM_PARITY,      IDC_BCOM_STOP_BITS,
    IDC_BCOM_SERIAL_MODE, IDC_BCOM_FLOW_CTRL, IDC_BCOM_ADVANCED};
constexpr older::SerialPageControls kBatchReduced = {
    IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, IDC_BCOM_SERVER, IDC_BCOM_SERVER_PORT, IDC_BCOM_LOCAL_IP,
    0, 0, 0, 0, 0, IDC_BCOM_SERIAL_MODE, IDC_BCOM_FLOW_CTRL, IDC_BCOM_ADVANCED};

// Server as text (address or domain name); device port 1 to 65535, server port 0 to 65535.
constexpr older::SerialPageOptions Options(bool full, bool checkOnLoad) {
  return {full, full ? older::FlowShow::LeaveOutside : older::FlowShow::ClampToLast, false, checkOnLoad,
          1, kMaxPort, 0, kMaxPort};
}

constexpr older::NetPageControls kNetControls = {IDC_NET_AUTO_IP, IDC_NET_ADDRESS, IDC_NET_MASK, IDC_NET_GATEWAY,
                                                 IDC_NET_DNS};
constexpr older::BatchNetControls kBatchNetControls = {IDC_BNET_AUTO_IP, IDC_BNET_START, IDC_BNET_END,
                                                       IDC_BNET_MASK,    IDC_BNET_GATEWAY, IDC_BNET_DNS};
}  // namespace

// ---- information pages --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingInfo, COlderPropertyPage)

CSettingInfo::CSettingInfo(UINT templateId) : older::COlderPropertyPage(templateId) {}
CSettingInfo1::CSettingInfo1() : CSettingInfo(IDD_SETTING_INFO1) {}
CSettingInfo2::CSettingInfo2() : CSettingInfo(IDD_SETTING_INFO2) {}

void CSettingInfo::DoDataExchange(CDataExchange* dx) {
  older::COlderPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_INFO_MODEL, m_model);
  DDX_Text(dx, IDC_INFO_MAC, m_macAddress);
  DDX_Text(dx, IDC_INFO_VERSION, m_version);
  DDX_Text(dx, IDC_INFO_NAME, m_name);
  DDV_MaxChars(dx, m_name, kNameChars);
}

BOOL CSettingInfo::OnInitDialog() {
  older::COlderPropertyPage::OnInitDialog();
  older::CSettingSheet* sheet = SheetAs<older::CSettingSheet>();
  if (!sheet) return FALSE;
  // Without a model text the rest and the device's name are still shown, so OK keeps the name.
  ModelText(sheet->m_deviceInfo, m_model);
  m_macAddress = zenta::TextOf(sheet->m_deviceInfo.MacAddress);
  m_version = VersionOf(sheet->m_deviceInfo);
  m_name = zenta::TextOf(sheet->m_name);
  UpdateData(FALSE);
  return TRUE;
}

void CSettingInfo::OnOK() {
  older::CSettingSheet* sheet = SheetAs<older::CSettingSheet>();
  if (!sheet) return;
  zenta::SetText(sheet->m_name, m_name);
  older::COlderPropertyPage::OnOK();
}

// ---- network pages ------------------------------------------------------------------------------

CSettingNet1::CSettingNet1() : older::CNetworkPage(IDD_SETTING_NET1, kNetControls) {}
CSettingNet2::CSettingNet2() : older::CNetworkPage(IDD_SETTING_NET2, kNetControls) {}
CBatchNet1::CBatchNet1() : older::CBatchNetPage(IDD_BATCH_NET1, kBatchNetControls, false) {}
CBatchNet2::CBatchNet2() : older::CBatchNetPage(IDD_BATCH_NET2, kBatchNetControls, true) {}

// ---- serial-port pages --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFaltorSerialPage, CSerialPortPage)

CSettingCOM1::CSettingCOM1() : CFaltorSerialPage(IDD_SETTING_COM1, kSettingFull, Options(true, true)) {}
CSettingCOM2::CSettingCOM2() : CFaltorSerialPage(IDD_SETTING_COM2, kSettingReduced, Options(false, false)) {}
CBatchCOM1::CBatchCOM1() : CFaltorSerialPage(IDD_BATCH_COM1, kBatchFull, Options(true, false)) {}
CBatchCOM2::CBatchCOM2() : CFaltorSerialPage(IDD_BATCH_COM2, kBatchReduced, Options(false, false)) {}

bool CFaltorSerialPage::CheckWanted() const {
  CWnd* edit = GetDlgItem(m_ids.server);
  if (!edit || !edit->IsWindowEnabled() || !IsWindowVisible()) return false;
  CWnd* sheet = GetParent();
  if (!sheet) return false;
  HWND to = ::GetFocus();
  if (!to || (to != sheet->GetSafeHwnd() && !::IsChild(sheet->GetSafeHwnd(), to))) return false;
  const int id = ::GetDlgCtrlID(to);
  return !(::GetParent(to) == sheet->GetSafeHwnd() && (id == IDOK || id == IDCANCEL));
}

void CFaltorSerialPage::OnServerKillFocus() {
  if (!CheckWanted()) return;
  if (!UpdateData(TRUE)) return;
  if (m_server.GetLength() >= 1 && m_server.GetLength() <= kMaxServerChars) return;
  CString text;
  text.LoadString(IDS_SERVER_TEXT_LENGTH);
  MessageBox(text, AfxGetAppName(), MB_OK);
  if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(m_ids.server))) {
    edit->SetSel(0, -1);
    edit->SetFocus();
  }
}

// ---- status pages -------------------------------------------------------------------------------

BOOL CStatusPage::OnInitDialog() {
  older::COlderPropertyPage::OnInitDialog();
  ShowRecords();
  return TRUE;
}

IMPLEMENT_DYNAMIC(CQueryInfo, COlderPropertyPage)
IMPLEMENT_DYNAMIC(CQueryNet, COlderPropertyPage)
IMPLEMENT_DYNAMIC(CQueryCOM, COlderPropertyPage)

CQueryInfo::CQueryInfo() : CStatusPage(IDD_QUERY_INFO) {}
CQueryNet::CQueryNet() : CStatusPage(IDD_QUERY_NET) {}
CQueryCOM::CQueryCOM() : CStatusPage(IDD_QUERY_COM) {}

void CQueryInfo::DoDataExchange(CDataExchange* dx) {
  older::COlderPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_QINFO_MODEL, m_model);
  DDX_Text(dx, IDC_QINFO_MAC, m_macAddress);
  DDX_Text(dx, IDC_QINFO_VERSION, m_version);
  DDX_Text(dx, IDC_QINFO_NAME, m_name);
}

void CQueryInfo::ShowRecords() {
  older::CStatusSheet* sheet = SheetAs<older::CStatusSheet>();
  if (!sheet || !ModelText(sheet->m_deviceInfo, m_model)) return;
  m_macAddress = zenta::TextOf(sheet->m_deviceInfo.MacAddress);
  m_version = VersionOf(sheet->m_deviceInfo);
  m_name = zenta::TextOf(sheet->m_name);
  UpdateData(FALSE);
}

void CQueryNet::DoDataExchange(CDataExchange* dx) {
  older::COlderPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_QNET_ADDRESS, m_address);
  DDX_Control(dx, IDC_QNET_MASK, m_mask);
  DDX_Control(dx, IDC_QNET_GATEWAY, m_gateway);
  DDX_Control(dx, IDC_QNET_DNS, m_dns);
}

void CQueryNet::ShowRecords() {
  older::CStatusSheet* sheet = SheetAs<older::CStatusSheet>();
  if (!sheet || !sheet->Net()) return;
  const zenta::NetStatus& net = *sheet->Net();
  m_address.SetAddress(zenta::TextOf(net.Addr));
  m_mask.SetAddress(zenta::TextOf(net.NetMask));
  m_gateway.SetAddress(zenta::TextOf(net.Gateway));
  m_dns.SetAddress(zenta::TextOf(net.DNS));
  UpdateData(FALSE);
}

void CQueryCOM::DoDataExchange(CDataExchange* dx) {
  older::COlderPropertyPage::DoDataExchange(dx);
  DDX_CBIndex(dx, IDC_QCOM_WORK_MODE, m_workMode);
  DDX_Text(dx, IDC_QCOM_STATE, m_state);
  DDX_Text(dx, IDC_QCOM_PEER_PORT, m_peerPort);
  DDX_Text(dx, IDC_QCOM_DEVICE_PORT, m_devicePort);
  DDX_Check(dx, IDC_QCOM_USE_VIRTUAL_PORT, m_useTick);
  DDX_CBString(dx, IDC_QCOM_BAUD, m_baud);
  DDX_CBString(dx, IDC_QCOM_DATA_BITS, m_dataBits);
  DDX_CBIndex(dx, IDC_QCOM_PARITY, m_parity);
  DDX_CBString(dx, IDC_QCOM_STOP_BITS, m_stopBits);
  DDX_CBIndex(dx, IDC_QCOM_FLOW_CTRL, m_flow);
  DDX_CBIndex(dx, IDC_QCOM_FLOW_STATE, m_flowState);
  DDX_Text(dx, IDC_QCOM_INTERVAL, m_interval);
  DDX_Text(dx, IDC_QCOM_MAX_FRAME, m_maxFrame);
  DDX_Text(dx, IDC_QCOM_PEER_ADDR, m_peerAddress);
  DDX_CBIndex(dx, IDC_QCOM_SERIAL_MODE, m_serialMode);
}

void CQueryCOM::ShowRecords() {
  older::CStatusSheet* sheet = SheetAs<older::CStatusSheet>();
  if (!sheet || !sheet->Socket() || !sheet->Port()) return;
  const zenta::SocketStatus& s = *sheet->Socket();
  const zenta::PortStatus& p = *sheet->Port();
  const older::LineageResources& res = older::ThisLineage();
  m_workMode = s.WorkMode;
  m_devicePort = Number(s.LocalPort);
  m_useTick = s.UseSocket == 0 ? 1 : 0;
  if (s.Connected == 1) {
    m_state.LoadString(res.connected);
    m_peerAddress = zenta::TextOf(s.ConnectedPeerAddr);
    m_peerPort = Number(s.ConnectedPeerPort);
  } else {
    m_state.LoadString(res.notConnected);
    m_peerAddress.Empty();
    m_peerPort.Empty();
  }
  m_baud = Number(p.Baudrate);
  m_dataBits = Number(p.Databit);
  m_parity = older::ParityIndexOf(p.Parity);
  m_stopBits = Number(p.Stopbit);
  if (p.WorkMode >= 1 && p.WorkMode <= 3) m_serialMode = p.WorkMode - 1;
  m_flow = p.FlowCtrl == 0 ? 0 : p.FlowCtrl == 1 ? 1 : 2;
  m_flowState = p.FlowState >= 0 && p.FlowState <= 5 ? p.FlowState : 6;
  m_interval = Number(p.IntervalTimeout);
  m_maxFrame = Number(p.MaxFrameLength);
  UpdateData(FALSE);
}

}  // namespace faltor
