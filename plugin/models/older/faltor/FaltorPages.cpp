#include "FaltorPages.h"

#include "LineageResources.h"
#include "PageTexts.h"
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
using older::CQueryComPage;
using older::CQueryInfoPage;
using older::CQueryNetPage;

namespace {
constexpr int kMaxPort = 65535;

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

// Server as text (address or domain name); device port 1 to 65535, server port 0 to 65535. The
// full setting page checks the server port first.
constexpr older::SerialPageOptions Options(bool full, bool checkOnLoad, bool serverPortFirst = false) {
  return {full, full ? older::FlowShow::LeaveOutside : older::FlowShow::ClampToLast, false, checkOnLoad,
          1, kMaxPort, 0, kMaxPort, false, serverPortFirst};
}

constexpr older::InfoControls kInfoControls = {IDC_INFO_MODEL, IDC_INFO_MAC, IDC_INFO_VERSION, IDC_INFO_NAME};
constexpr older::NetPageControls kNetControls = {IDC_NET_AUTO_IP, IDC_NET_ADDRESS, IDC_NET_MASK, IDC_NET_GATEWAY,
                                                 IDC_NET_DNS};
constexpr older::BatchNetControls kBatchNetControls = {IDC_BNET_AUTO_IP, IDC_BNET_START, IDC_BNET_END,
                                                       IDC_BNET_MASK,    IDC_BNET_GATEWAY, IDC_BNET_DNS};
constexpr older::QueryInfoControls kQueryInfoControls = {IDC_QINFO_MODEL, IDC_QINFO_MAC, IDC_QINFO_VERSION,
                                                         IDC_QINFO_NAME};
constexpr older::QueryNetControls kQueryNetControls = {IDC_QNET_ADDRESS, IDC_QNET_MASK, IDC_QNET_GATEWAY,
                                                       IDC_QNET_DNS};
constexpr older::QueryComControls kQueryComControls = {
    IDC_QCOM_WORK_MODE, IDC_QCOM_STATE,     IDC_QCOM_PEER_PORT, IDC_QCOM_DEVICE_PORT, IDC_QCOM_USE_VIRTUAL_PORT,
    IDC_QCOM_BAUD,      IDC_QCOM_DATA_BITS, IDC_QCOM_PARITY,    IDC_QCOM_STOP_BITS,   IDC_QCOM_FLOW_CTRL,
    IDC_QCOM_FLOW_STATE, IDC_QCOM_INTERVAL, IDC_QCOM_MAX_FRAME, IDC_QCOM_PEER_ADDR,   IDC_QCOM_SERIAL_MODE};
}  // namespace

// ---- information pages --------------------------------------------------------------------------

CSettingInfo::CSettingInfo(UINT templateId) : older::CSettingInfoPage(templateId, kInfoControls) {}
CSettingInfo1::CSettingInfo1() : CSettingInfo(IDD_SETTING_INFO1) {}
CSettingInfo2::CSettingInfo2() : CSettingInfo(IDD_SETTING_INFO2) {}

CString CSettingInfo::DeviceName(older::CSettingSheet& sheet, const CString&) { return zenta::TextOf(sheet.m_name); }

void CSettingInfo::StoreName(older::CSettingSheet& sheet, const CString& name) { zenta::SetText(sheet.m_name, name); }

// ---- network pages ------------------------------------------------------------------------------

CSettingNet1::CSettingNet1() : older::CNetworkPage(IDD_SETTING_NET1, kNetControls) {}
CSettingNet2::CSettingNet2() : older::CNetworkPage(IDD_SETTING_NET2, kNetControls) {}
CBatchNet1::CBatchNet1() : older::CBatchNetPage(IDD_BATCH_NET1, kBatchNetControls, false) {}
CBatchNet2::CBatchNet2() : older::CBatchNetPage(IDD_BATCH_NET2, kBatchNetControls, true) {}

// ---- serial-port pages --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFaltorSerialPage, CSerialPortPage)

CSettingCOM1::CSettingCOM1() : CFaltorSerialPage(IDD_SETTING_COM1, kSettingFull, Options(true, true, true)) {}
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

IMPLEMENT_DYNAMIC(CQueryInfo, CQueryInfoPage)
IMPLEMENT_DYNAMIC(CQueryNet, CQueryNetPage)
IMPLEMENT_DYNAMIC(CQueryCOM, CQueryComPage)

CQueryInfo::CQueryInfo() : older::CQueryInfoPage(IDD_QUERY_INFO, kQueryInfoControls) {}
CQueryNet::CQueryNet() : older::CQueryNetPage(IDD_QUERY_NET, kQueryNetControls) {}
CQueryCOM::CQueryCOM() : older::CQueryComPage(IDD_QUERY_COM, kQueryComControls) {}

CString CQueryInfo::DeviceName(older::CStatusSheet& sheet, const CString&) { return zenta::TextOf(sheet.m_name); }

}  // namespace faltor
