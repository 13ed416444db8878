/*
 * Supplies the older lineage's page classes with Faltor's control ids, limits and options, and
 * adds the little behaviour that differs. The constant tables come first and the constructors pass
 * them on, so most pages are no more than a template id plus a table. The information pages
 * replace the source of the device name. The serial pages replace the check of the server text:
 * when its edit loses the focus, CheckWanted decides whether the move calls for a check, and
 * OnServerKillFocus then measures the text and brings the user back if its length is wrong.
 */
#include "FaltorPages.h"

#include "classlib/dialog.h"
#include "device/TextField.h"
#include "resource.h"

namespace faltor {

// The run-time class macros take unqualified base names.
using older::COlderPropertyPage;
using older::COlderSerialPage;
using older::CQueryComPage;
using older::CQueryInfoPage;
using older::CQueryNetPage;

namespace {
constexpr int kMaxPort = 65535;

// ---- the control tables -------------------------------------------------------------------------

using older::Event;
using older::Role;
// This is wider than kMaxServerChars, which is 60: a text of 61 to 64 characters fits the edit,
// and OnServerKillFocus is what turns it down.
constexpr int kServerChars = 64;  // the server edit takes 64 characters

// The full setting page checks the server port before the device port; the server port takes 0.
constexpr older::SerialRow kSettingFull[] = {
    {Role::WorkMode, IDC_COM_WORK_MODE, Event::SelChange, 0, 0},
    {Role::Server, IDC_COM_SERVER, Event::KillFocus, 0, kServerChars},
    {Role::UseBox, IDC_COM_USE_VIRTUAL_PORT, Event::None, 0, 0},
    {Role::Baud, IDC_COM_BAUD, Event::None, 0, 0},
    {Role::DataBits, IDC_COM_DATA_BITS, Event::None, 0, 0},
    {Role::Parity, IDC_COM_PARITY, Event::None, 0, 0},
    {Role::StopBits, IDC_COM_STOP_BITS, Event::None, 0, 0},
    {Role::LocalIp, IDC_COM_LOCAL_IP, Event::Clicked, 0, 0},
    {Role::SerialMode, IDC_COM_SERIAL_MODE, Event::SelChange, 0, 0},
    {Role::Flow, IDC_COM_FLOW_CTRL, Event::None, 0, 0},
    {Role::ServerPort, IDC_COM_SERVER_PORT, Event::None, 0, kMaxPort},
    {Role::DevicePort, IDC_COM_DEVICE_PORT, Event::None, 1, kMaxPort},
    {Role::Advanced, IDC_COM_ADVANCED, Event::Clicked, 0, 0},
};
// There are no rows here for the use box, baud rate, data bits, parity or stop bits. The device
// port stands before the server port, the reverse of kSettingFull, so a page with both out of
// range reports the device port first.
constexpr older::SerialRow kSettingReduced[] = {
    {Role::WorkMode, IDC_COM_WORK_MODE, Event::SelChange, 0, 0},
    {Role::Server, IDC_COM_SERVER, Event::KillFocus, 0, kServerChars},
    {Role::LocalIp, IDC_COM_LOCAL_IP, Event::Clicked, 0, 0},
    {Role::Flow, IDC_COM_FLOW_CTRL, Event::None, 0, 0},
    {Role::SerialMode, IDC_COM_SERIAL_MODE, Event::SelChange, 0, 0},
    {Role::DevicePort, IDC_COM_DEVICE_PORT, Event::None, 1, kMaxPort},
    {Role::ServerPort, IDC_COM_SERVER_PORT, Event::None, 0, kMaxPort},
    {Role::Advanced, IDC_COM_ADVANCED, Event::Clicked, 0, 0},
};
// The device port comes before the server port here too; only the full setting page has them the
// other way round.
constexpr older::SerialRow kBatchFull[] = {
    {Role::WorkMode, IDC_BCOM_WORK_MODE, Event::SelChange, 0, 0},
    {Role::Server, IDC_BCOM_SERVER, Event::KillFocus, 0, kServerChars},
    {Role::UseBox, IDC_BCOM_USE_VIRTUAL_PORT, Event::None, 0, 0},
    {Role::LocalIp, IDC_BCOM_LOCAL_IP, Event::Clicked, 0, 0},
    {Role::Baud, IDC_BCOM_BAUD, Event::None, 0, 0},
    {Role::DataBits, IDC_BCOM_DATA_BITS, Event::None, 0, 0},
    {Role::Parity, IDC_BCOM_PARITY, Event::None, 0, 0},
    {Role::StopBits, IDC_BCOM_STOP_BITS, Event::None, 0, 0},
    {Role::SerialMode, IDC_BCOM_SERIAL_MODE, Event::SelChange, 0, 0},
    {Role::Flow, IDC_BCOM_FLOW_CTRL, Event::None, 0, 0},
    {Role::DevicePort, IDC_BCOM_DEVICE_PORT, Event::None, 1, kMaxPort},
    {Role::ServerPort, IDC_BCOM_SERVER_PORT, Event::None, 0, kMaxPort},
    {Role::Advanced, IDC_BCOM_ADVANCED, Event::Clicked, 0, 0},
};
constexpr older::SerialRow kBatchReduced[] = {
    {Role::WorkMode, IDC_BCOM_WORK_MODE, Event::SelChange, 0, 0},
    {Role::Server, IDC_BCOM_SERVER, Event::KillFocus, 0, kServerChars},
    {Role::LocalIp, IDC_BCOM_LOCAL_IP, Event::Clicked, 0, 0},
    {Role::Flow, IDC_BCOM_FLOW_CTRL, Event::None, 0, 0},
    {Role::SerialMode, IDC_BCOM_SERIAL_MODE, Event::SelChange, 0, 0},
    {Role::DevicePort, IDC_BCOM_DEVICE_PORT, Event::None, 1, kMaxPort},
    {Role::ServerPort, IDC_BCOM_SERVER_PORT, Event::None, 0, kMaxPort},
    {Role::Advanced, IDC_BCOM_ADVANCED, Event::Clicked, 0, 0},
};

// This computer's addresses: at most ten, from the local-address menu.
constexpr zenta::LocalAddressMenu kLocalIpMenu = {IDR_LOCAL_IP_MENU, ID_LOCAL_IP_FIRST, 10};
// The reduced pages show every flow value other than 0 and 1 as the last item.
constexpr older::SerialPageOptions kFullOptions = {kLocalIpMenu, older::FlowShow::LeaveOutside, false};
// With ClampToLast a stored flow value of 5, say, selects the last item, while 0 and 1 select
// their own.
constexpr older::SerialPageOptions kReducedOptions = {kLocalIpMenu, older::FlowShow::ClampToLast, false};
// The full setting page's first showing runs the checks once.
constexpr older::SerialPageOptions kSettingFullOptions = {kLocalIpMenu, older::FlowShow::LeaveOutside, true};

// The ids are tied to fields by name in this and the following tables, and C++ wants the names in
// the struct's declaration order.
constexpr older::InfoControls kInfoControls = {
    .model = IDC_INFO_MODEL, .macAddress = IDC_INFO_MAC, .version = IDC_INFO_VERSION, .name = IDC_INFO_NAME};
constexpr older::NetPageControls kNetControls = {.autoIp = IDC_NET_AUTO_IP, .address = IDC_NET_ADDRESS,
                                                 .mask = IDC_NET_MASK, .gateway = IDC_NET_GATEWAY, .dns = IDC_NET_DNS};
// A batch covers a range of addresses, so start and end take the place of the single address in
// kNetControls.
constexpr older::BatchNetControls kBatchNetControls = {.autoIp = IDC_BNET_AUTO_IP, .start = IDC_BNET_START,
                                                       .end = IDC_BNET_END, .mask = IDC_BNET_MASK,
                                                       .gateway = IDC_BNET_GATEWAY, .dns = IDC_BNET_DNS};
constexpr older::QueryInfoControls kQueryInfoControls = {
    .model = IDC_QINFO_MODEL, .macAddress = IDC_QINFO_MAC, .version = IDC_QINFO_VERSION, .name = IDC_QINFO_NAME};
constexpr older::QueryNetControls kQueryNetControls = {
    .address = IDC_QNET_ADDRESS, .mask = IDC_QNET_MASK, .gateway = IDC_QNET_GATEWAY, .dns = IDC_QNET_DNS};
// The last two entries are string ids for the state text, not controls.
constexpr older::QueryComControls kQueryComControls = {
    .workMode = IDC_QCOM_WORK_MODE, .state = IDC_QCOM_STATE, .peerPort = IDC_QCOM_PEER_PORT,
    .devicePort = IDC_QCOM_DEVICE_PORT, .useBox = IDC_QCOM_USE_VIRTUAL_PORT, .baud = IDC_QCOM_BAUD,
    .dataBits = IDC_QCOM_DATA_BITS, .parity = IDC_QCOM_PARITY, .stopBits = IDC_QCOM_STOP_BITS,
    .flow = IDC_QCOM_FLOW_CTRL, .flowState = IDC_QCOM_FLOW_STATE, .interval = IDC_QCOM_INTERVAL,
    .maxFrame = IDC_QCOM_MAX_FRAME, .peerAddress = IDC_QCOM_PEER_ADDR, .serialMode = IDC_QCOM_SERIAL_MODE,
    .notConnected = IDS_NOT_CONNECTED, .connected = IDS_CONNECTED};
}  // namespace

// ---- information pages --------------------------------------------------------------------------

CSettingInfo::CSettingInfo(UINT templateId) : older::CSettingInfoPage(templateId, kInfoControls) {}
// Both information pages use kInfoControls, so both templates must carry the same four control
// ids.
CSettingInfo1::CSettingInfo1() : CSettingInfo(IDD_SETTING_INFO1) {}
CSettingInfo2::CSettingInfo2() : CSettingInfo(IDD_SETTING_INFO2) {}

// The name is taken from the sheet's name buffer; a sheet without one gets the passed text back
// unchanged.
CString CSettingInfo::DeviceName(const zenta::SheetRecords& sheet, const CString& shown) {
  return sheet.name ? zenta::TextOf(*sheet.name) : shown;
}

// The counterpart of DeviceName: it writes to the same buffer that DeviceName reads, and does
// nothing when the sheet has none.
void CSettingInfo::StoreName(const zenta::SheetRecords& sheet, const CString& name) {
  if (sheet.name) zenta::SetText(*sheet.name, name);
}

// ---- network pages ------------------------------------------------------------------------------

CSettingNet1::CSettingNet1() : older::CNetworkPage(IDD_SETTING_NET1, kNetControls) {}
CSettingNet2::CSettingNet2() : older::CNetworkPage(IDD_SETTING_NET2, kNetControls) {}
CBatchNet1::CBatchNet1() : older::CBatchNetPage(IDD_BATCH_NET1, kBatchNetControls, false) {}
// Besides the template, the final true is the one difference from CBatchNet1; it turns on the
// recomputing when the end address is edited.
CBatchNet2::CBatchNet2() : older::CBatchNetPage(IDD_BATCH_NET2, kBatchNetControls, true) {}

// ---- serial-port pages --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFaltorSerialPage, COlderSerialPage)

CSettingCOM1::CSettingCOM1() : CFaltorSerialPage(IDD_SETTING_COM1, older::RowsOf(kSettingFull), kSettingFullOptions) {}
CSettingCOM2::CSettingCOM2() : CFaltorSerialPage(IDD_SETTING_COM2, older::RowsOf(kSettingReduced), kReducedOptions) {}
// Treats flow values as CSettingCOM1 does, but its options do not ask for the checks at the first
// showing.
CBatchCOM1::CBatchCOM1() : CFaltorSerialPage(IDD_BATCH_COM1, older::RowsOf(kBatchFull), kFullOptions) {}
CBatchCOM2::CBatchCOM2() : CFaltorSerialPage(IDD_BATCH_COM2, older::RowsOf(kBatchReduced), kReducedOptions) {}

// Decides from the window that has the focus now, so it must be called while the focus change is
// being handled, before a message box or SetFocus moves the focus again.
bool CFaltorSerialPage::CheckWanted() const {
  CWnd* edit = GetDlgItem(ControlOf(older::Role::Server));
  // A page that is no longer visible is passed over as well, since the user could not be led back
  // to an edit on it.
  if (!edit || !edit->IsWindowEnabled() || !IsWindowVisible()) return false;
  CWnd* sheet = GetParent();
  if (!sheet) return false;
  // GetFocus returns null when the focus went to a window of another thread or program. IsChild
  // accepts descendants at any depth, so controls on the pages count as inside the sheet.
  HWND to = ::GetFocus();
  if (!to || (to != sheet->GetSafeHwnd() && !::IsChild(sheet->GetSafeHwnd(), to))) return false;
  const int id = ::GetDlgCtrlID(to);
  // The parent is compared as well as the id, so only the sheet's own OK and Cancel are exempt; a
  // control on a page that happened to have id 1 or 2 would still lead to the check.
  return !(::GetParent(to) == sheet->GetSafeHwnd() && (id == IDOK || id == IDCANCEL));
}

void CFaltorSerialPage::OnServerKillFocus() {
  if (!CheckWanted()) return;
  // m_server holds the text of the last exchange, so it has to be refreshed before it is measured.
  // If the exchange fails, the length message is not shown.
  if (!UpdateData(TRUE)) return;
  // Only the length counts: 1 and 60 characters pass, while an empty text and one of 61 bring up
  // the message.
  if (m_server.GetLength() >= 1 && m_server.GetLength() <= kMaxServerChars) return;
  CString text;
  text.LoadString(IDS_SERVER_TEXT_LENGTH);
  MessageBox(text, AfxGetAppName(), MB_OK);
  if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(ControlOf(older::Role::Server)))) {
    // Comes after the message box, which takes the focus itself while it is open. Selecting from 0
    // to -1 marks the whole text, so typing replaces it.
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

// Follows the rule of CSettingInfo::DeviceName, but there is no StoreName beside it, as this page
// only shows the name.
CString CQueryInfo::DeviceName(const zenta::SheetRecords& sheet, const CString& shown) {
  return sheet.name ? zenta::TextOf(*sheet.name) : shown;
}

}  // namespace faltor
