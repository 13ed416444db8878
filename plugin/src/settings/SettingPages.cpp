/*
 * Moves device settings between the records held by a settings sheet and the controls on its
 * pages. A page looks its sheet up through the parent window whenever it needs it, and the
 * information and network pages leave everything unchanged if the parent is another kind of
 * window. Showing fills members and controls from the records, and saving writes back into the
 * sheet's records. The port pages leave that transfer to their base class and supply the records,
 * the control rows, the exchanged fields and the rules for which controls are enabled.
 */
#include "settings/SettingPages.h"

#include "device/VersionText.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "settings/SettingSheet.h"
#include "zenta/setting_api.h"
#include "device/TextField.h"

namespace {
constexpr int kNameChars = 19;
constexpr int kMaxPort = 65535;
// Counts the terminator, so at most 59 characters of model text are shown.
constexpr int kModelTextSize = 60;
const char kUnusedServer[] = "0.0.0.0";

// Server rows of the two setting port pages: address edit, port edit, check box.
constexpr ServerControls kServersWithBoxes[CSerialPortPage::kServers] = {
    {IDC_COM_SERVER1_ADDR, IDC_COM_SERVER1_PORT, IDC_COM_SERVER1_CHECK}, {IDC_COM_SERVER2_ADDR, IDC_COM_SERVER2_PORT, IDC_COM_SERVER2_CHECK},
    {IDC_COM_SERVER3_ADDR, IDC_COM_SERVER3_PORT, IDC_COM_SERVER3_CHECK}, {IDC_COM_SERVER4_ADDR, IDC_COM_SERVER4_PORT, IDC_COM_SERVER4_CHECK},
    {IDC_COM_SERVER5_ADDR, IDC_COM_SERVER5_PORT, IDC_COM_SERVER5_CHECK}, {IDC_COM_SERVER6_ADDR, IDC_COM_SERVER6_PORT, IDC_COM_SERVER6_CHECK},
};
// The same rows for pages without check boxes; a checkBox of 0 marks a row that has none.
constexpr ServerControls kServersWithoutBoxes[CSerialPortPage::kServers] = {
    {IDC_COM_SERVER1_ADDR, IDC_COM_SERVER1_PORT, 0}, {IDC_COM_SERVER2_ADDR, IDC_COM_SERVER2_PORT, 0},
    {IDC_COM_SERVER3_ADDR, IDC_COM_SERVER3_PORT, 0}, {IDC_COM_SERVER4_ADDR, IDC_COM_SERVER4_PORT, 0},
    {IDC_COM_SERVER5_ADDR, IDC_COM_SERVER5_PORT, 0}, {IDC_COM_SERVER6_ADDR, IDC_COM_SERVER6_PORT, 0},
};

// The runtime class test makes the cast valid and also accepts sheets derived from CSettingSheet.
// Callers must handle nullptr, which means the page has no parent or sits in some other window.
CSettingSheet* SheetOf(CWnd* page) {
  CWnd* parent = page->GetParent();
  if (parent && parent->IsKindOf(RUNTIME_CLASS(CSettingSheet))) return static_cast<CSettingSheet*>(parent);
  return nullptr;
}

// Asks the combo box itself, not the page's member, so a selection handler sees the new choice
// before any UpdateData. CB_GETCURSEL gives -1 when nothing is selected, the same value as for a
// missing combo, so neither case matches an index test.
int SelectionOf(CWnd* page, int comboId) {
  CWnd* combo = page->GetDlgItem(comboId);
  return combo ? static_cast<int>(combo->SendMessage(CB_GETCURSEL)) : -1;
}

void Enable(CWnd* page, int id, BOOL enable) {
  if (CWnd* w = page->GetDlgItem(id)) w->EnableWindow(enable);
}
}  // namespace

// ---- CSettingInfo -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingInfo, CRecordPage)
BEGIN_MESSAGE_MAP(CSettingInfo, CRecordPage)
END_MESSAGE_MAP()

CSettingInfo::CSettingInfo() : CRecordPage(IDD_SETTING_INFO) {}

void CSettingInfo::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_INFO_MODEL, m_model);
  DDX_Text(dx, IDC_INFO_MAC, m_macAddress);
  DDX_Text(dx, IDC_INFO_VERSION, m_version);
  DDX_Text(dx, IDC_INFO_NAME, m_name);
  // In MFC a DDV check must directly follow the DDX call of its control, so that a failure returns
  // the focus to that edit.
  DDV_MaxChars(dx, m_name, kNameChars);
}

void CSettingInfo::ShowRecords() {
  CSettingSheet* sheet = SheetOf(this);
  if (!sheet) return;
  // A model text that cannot be read stays empty; the name and the rest are still shown, so the
  // device's stored name is never lost.
  char model[kModelTextSize] = {};
  if (!GetModelString(sheet->m_deviceInfo.ModelId, model, kModelTextSize)) model[0] = '\0';
  // Ends the text even if the call filled all 60 bytes, since Format reads up to a terminator.
  model[kModelTextSize - 1] = '\0';
  m_model.Format("%s", model);
  m_macAddress = zenta::TextOf(sheet->m_deviceInfo.MacAddress);
  m_version = zenta::FirmwareVersionText(sheet->m_deviceInfo.FirmwareVersion, zenta::ThisModel().version);
  // The name comes from the sheet's own m_name, which SaveRecords also writes, and not from
  // m_deviceInfo.
  m_name = zenta::TextOf(sheet->m_name);
  UpdateData(FALSE);
}

void CSettingInfo::SaveRecords() {
  CSettingSheet* sheet = SheetOf(this);
  if (!sheet) return;
  zenta::SetText(sheet->m_name, m_name);
}

// ---- CSettingNet --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingNet, CRecordPage)
BEGIN_MESSAGE_MAP(CSettingNet, CRecordPage)
  ON_BN_CLICKED(IDC_NET_AUTO_IP, &CSettingNet::OnAutoIp)
END_MESSAGE_MAP()

CSettingNet::CSettingNet() : CRecordPage(IDD_SETTING_NET) {}

void CSettingNet::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  DDX_Check(dx, IDC_NET_AUTO_IP, m_automatic);
  // These four lines only bind the controls to their members; the addresses themselves are moved
  // by SetAddress and GetAddress in ShowRecords and SaveRecords.
  DDX_Control(dx, IDC_NET_ADDRESS, m_address);
  DDX_Control(dx, IDC_NET_MASK, m_mask);
  DDX_Control(dx, IDC_NET_GATEWAY, m_gateway);
  DDX_Control(dx, IDC_NET_DNS, m_dns);
}

void CSettingNet::ShowRecords() {
  CSettingSheet* sheet = SheetOf(this);
  if (!sheet || !sheet->Net()) return;
  const zenta::NetSetting& net = *sheet->Net();
  // The record stores the opposite sense: UseStaticIp 0 ticks the automatic box, any other value
  // clears it.
  m_automatic = net.UseStaticIp == 0 ? 1 : 0;
  // Must come before the SetAddress calls, because the first exchange is what attaches the address
  // controls to their windows.
  UpdateData(FALSE);
  m_address.SetAddress(zenta::TextOf(net.Addr));
  m_mask.SetAddress(zenta::TextOf(net.NetMask));
  m_gateway.SetAddress(zenta::TextOf(net.Gateway));
  m_dns.SetAddress(zenta::TextOf(net.DNS));
  // Comes last because in automatic mode it replaces the address and mask just set with zeros.
  UpdateControlStates();
}

// Automatic mode affects the address and mask only; gateway and DNS stay editable and keep their
// contents.
void CSettingNet::UpdateControlStates() {
  const BOOL manual = m_automatic ? FALSE : TRUE;
  if (!manual) {
    m_address.SetAddress("0.0.0.0");
    m_mask.SetAddress("0.0.0.0");
  }
  m_address.EnableWindow(manual);
  m_mask.EnableWindow(manual);
}

void CSettingNet::SaveRecords() {
  // If the exchange fails, the method returns before touching the record, so the old settings stay
  // whole.
  if (!UpdateData(TRUE)) return;
  CSettingSheet* sheet = SheetOf(this);
  if (!sheet || !sheet->Net()) return;
  zenta::NetSetting& net = *sheet->Net();
  net.UseStaticIp = m_automatic ? 0 : 1;
  m_address.GetAddress(net.Addr, sizeof(net.Addr));
  m_mask.GetAddress(net.NetMask, sizeof(net.NetMask));
  m_gateway.GetAddress(net.Gateway, sizeof(net.Gateway));
  m_dns.GetAddress(net.DNS, sizeof(net.DNS));
}

void CSettingNet::OnAutoIp() {
  // Flips the member instead of reading the box, so both must agree beforehand; the
  // UpdateData(FALSE) in ShowRecords sets them equal. Going from 0 to 1 zeroes and disables
  // address and mask, going back to 0 only enables them.
  m_automatic = m_automatic ? 0 : 1;
  UpdateControlStates();
}

// ---- port pages ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingPortPage, CSerialPortPage)

PortRecords CSettingPortPage::FindRecords() {
  // Without a settings sheet as parent, the default-constructed PortRecords is returned.
  PortRecords r;
  if (CSettingSheet* sheet = SheetOf(this)) {
    r.sockets = sheet->Sockets();
    r.ports = sheet->Ports();
    r.connectionsPerPort = zenta::ThisModel().ConnectionsPerPort;
  }
  return r;
}

IMPLEMENT_DYNAMIC(CSettingCOM1, CSettingPortPage)
BEGIN_MESSAGE_MAP(CSettingCOM1, CSettingPortPage)
  ON_BN_CLICKED(IDC_COM_USE_VIRTUAL_PORT, &CSettingCOM1::OnUseVirtualPort)
  ON_BN_CLICKED(IDC_COM_LOCAL_IP, &CSettingCOM1::OnLocalIp)
  ON_CBN_SELCHANGE(IDC_COM_WORK_MODE, &CSettingCOM1::OnWorkModeSelChange)
  ON_CBN_SELCHANGE(IDC_COM_SERIAL_MODE, &CSettingCOM1::OnSerialModeSelChange)
  ON_BN_CLICKED(IDC_COM_ADVANCED, &CSettingCOM1::OnAdvanced)
  ON_COMMAND_RANGE(ID_LOCAL_IP_FIRST, ID_LOCAL_IP_LAST, &CSettingCOM1::OnLocalIpMenu)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COM_SERVER1_CHECK, IDC_COM_SERVER6_CHECK, &CSettingCOM1::OnServerCheck)
END_MESSAGE_MAP()

namespace {
bool ModelHasServerBoxes() { return zenta::ThisModel().portPage == zenta::PortPageVariant::ServerCheckBoxes; }
}  // namespace

// The base class is constructed before m_serverBoxes, so the row table cannot be chosen from that
// member. Both use the same test, which keeps the table and the flag in step: the flag is true
// only when the rows carry real check box ids.
CSettingCOM1::CSettingCOM1(int portIndex)
    : CSettingPortPage(IDD_SETTING_COM1, portIndex, ModelHasServerBoxes() ? kServersWithBoxes : kServersWithoutBoxes),
      m_serverBoxes(ModelHasServerBoxes()) {
  SetPortTitle(IDS_PORT_SETTING_TITLE);
}

void CSettingCOM1::OnUseVirtualPort() {
  // On a page with boxes a refresh would set the ticks again from m_serverAddress, so only pages
  // without boxes refresh here.
  if (!m_serverBoxes) UpdateControlStates();
}

void CSettingCOM1::DoDataExchange(CDataExchange* dx) {
  CSettingPortPage::DoDataExchange(dx);
  // Baud rate, data bits and stop bits are exchanged as the combo's text, the other combos as a
  // zero-based index, so reordering the items of those changes their meaning.
  DDX_CBString(dx, IDC_COM_BAUD, m_baud);
  DDX_CBIndex(dx, IDC_COM_SERIAL_MODE, m_serialMode);
  DDX_CBIndex(dx, IDC_COM_WORK_MODE, m_workMode);
  DDX_CBString(dx, IDC_COM_DATA_BITS, m_dataBits);
  DDX_CBIndex(dx, IDC_COM_FLOW_CTRL, m_flow);
  DDX_CBIndex(dx, IDC_COM_PARITY, m_parity);
  DDX_Text(dx, IDC_COM_DEVICE_PORT, m_devicePort);
  DDV_MinMaxInt(dx, m_devicePort, 0, kMaxPort);
  DDX_CBString(dx, IDC_COM_STOP_BITS, m_stopBits);
  DDX_Check(dx, IDC_COM_USE_VIRTUAL_PORT, m_useVirtualPort);
  ExchangeServers(dx);
}

void CSettingCOM1::ShowRecords() { ShowAllRecords(); }

void CSettingCOM1::SaveRecords() { SaveAllRecords(); }

void CSettingCOM1::UpdateControlStates() {
  const bool server = SelectionOf(this, IDC_COM_WORK_MODE) == 1;
  Enable(this, IDC_COM_LOCAL_IP, !server);
  for (int k = 0; k < kServers; ++k) {
    const int box = m_serverControls[k].checkBox;
    if (!m_serverBoxes) {
      EnableServerEdits(k, !server);
      continue;
    }
    if (server) {
      EnableServerEdits(k, FALSE);
      Enable(this, box, FALSE);
      continue;
    }
    const bool used = m_serverAddress[k] != kUnusedServer;
    EnableServerEdits(k, used);
    Enable(this, box, TRUE);
    CheckDlgButton(m_hWnd, box, used ? BST_CHECKED : BST_UNCHECKED);
  }
  // Flow control can be chosen only with serial mode index 0; with no selection (-1) it is
  // disabled too.
  Enable(this, IDC_COM_FLOW_CTRL, SelectionOf(this, IDC_COM_SERIAL_MODE) == 0);
}

void CSettingCOM1::OnServerCheck(UINT checkBoxId) {
  for (int k = 0; k < kServers; ++k) {
    if (static_cast<UINT>(m_serverControls[k].checkBox) != checkBoxId) continue;
    const bool ticked = IsDlgButtonChecked(m_hWnd, checkBoxId) == BST_CHECKED;
    if (!ticked) SetDlgItemText(m_serverControls[k].addressEdit, kUnusedServer);
    EnableServerEdits(k, ticked);
  }
}

IMPLEMENT_DYNAMIC(CSettingCOM2, CSettingPortPage)
BEGIN_MESSAGE_MAP(CSettingCOM2, CSettingPortPage)
  ON_CBN_SELCHANGE(IDC_COM_WORK_MODE, &CSettingCOM2::OnWorkModeSelChange)
  ON_CBN_SELCHANGE(IDC_COM_SERIAL_MODE, &CSettingCOM2::OnSerialModeSelChange)
  ON_BN_CLICKED(IDC_COM_LOCAL_IP, &CSettingCOM2::OnLocalIp)
  ON_BN_CLICKED(IDC_COM_ADVANCED, &CSettingCOM2::OnAdvanced)
  ON_COMMAND_RANGE(ID_LOCAL_IP_FIRST, ID_LOCAL_IP_LAST, &CSettingCOM2::OnLocalIpMenu)
END_MESSAGE_MAP()

CSettingCOM2::CSettingCOM2(int portIndex) : CSettingPortPage(IDD_SETTING_COM2, portIndex, kServersWithoutBoxes) {
  SetPortTitle(IDS_PORT_SETTING_TITLE);
}

// Exchanges fewer fields than CSettingCOM1: baud rate, data bits, parity, stop bits and the
// virtual port box are left out.
void CSettingCOM2::DoDataExchange(CDataExchange* dx) {
  CSettingPortPage::DoDataExchange(dx);
  DDX_CBIndex(dx, IDC_COM_SERIAL_MODE, m_serialMode);
  DDX_CBIndex(dx, IDC_COM_WORK_MODE, m_workMode);
  DDX_CBIndex(dx, IDC_COM_FLOW_CTRL, m_flow);
  DDX_Text(dx, IDC_COM_DEVICE_PORT, m_devicePort);
  DDV_MinMaxInt(dx, m_devicePort, 0, kMaxPort);
  ExchangeServers(dx);
}

void CSettingCOM2::ShowRecords() { ShowReducedRecords(); }

void CSettingCOM2::SaveRecords() { SaveReducedRecords(); }

// Without check boxes the rows are switched together: index 1 disables all six, any other
// selection, even none, enables them.
void CSettingCOM2::UpdateControlStates() {
  const BOOL notServer = SelectionOf(this, IDC_COM_WORK_MODE) != 1;
  Enable(this, IDC_COM_LOCAL_IP, notServer);
  for (int k = 0; k < kServers; ++k) EnableServerEdits(k, notServer);
  Enable(this, IDC_COM_FLOW_CTRL, SelectionOf(this, IDC_COM_SERIAL_MODE) == 0);
}
