#include "SerialPortPage.h"

#include "device/BatchRecords.h"
#include "device/DeviceRecords.h"
#include "pages/LineageKit.h"
#include "ParityTable.h"
#include "device/TextField.h"
#include "pages/LeadingNumberCheck.h"
#include "app/HostState.h"
#include "framework/ip_helper.h"

namespace older {

namespace {
const char kNoAddress[] = "0.0.0.0";

// A list without a selection keeps the record's value; an empty text too. A text's value is its
// leading decimal number (0 when it has none); the data exchange has refused one past the field.
int IndexOr(int index, int keep) { return index >= 0 ? index : keep; }
int NumberOr(const CString& text, int keep) {
  return text.IsEmpty() ? keep : static_cast<int>(zenta::LeadingNumber(text));
}

// Event::None yields 0, which is also the value of BN_CLICKED. OnCommand therefore rules out None
// before it compares codes; otherwise a click would match a row that asks for no event.
UINT NotificationOf(Event event) {
  switch (event) {
    case Event::Clicked: return BN_CLICKED;
    case Event::SelChange: return CBN_SELCHANGE;
    case Event::KillFocus: return EN_KILLFOCUS;
    case Event::None: break;
  }
  return 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(COlderSerialPage, COlderPropertyPage)

COlderSerialPage::COlderSerialPage(UINT templateId, SerialRows rows, const SerialPageOptions& options)
    : COlderPropertyPage(templateId), m_rows(rows), m_options(options) {}

// The first row with the role wins. The result 0 is what Has, IsEnabled and Enable take as "not on
// this page", so callers need no test of their own.
int COlderSerialPage::ControlOf(Role role) const {
  for (int i = 0; i < m_rows.count; ++i)
    if (m_rows.rows[i].role == role) return m_rows.rows[i].control;
  return 0;
}

// A failed check throws out of the loop and makes UpdateData return FALSE: members of earlier rows
// then hold new values, later ones their old values.
void COlderSerialPage::DoDataExchange(CDataExchange* dx) {
  COlderPropertyPage::DoDataExchange(dx);
  for (int i = 0; i < m_rows.count; ++i) ExchangeRow(dx, m_rows.rows[i]);
}

void COlderSerialPage::ExchangeRow(CDataExchange* dx, const SerialRow& row) {
  const int id = row.control;
  switch (row.role) {
    case Role::WorkMode: DDX_CBIndex(dx, id, m_workMode); break;
    case Role::ServerAddress: DDX_Control(dx, id, m_serverAddress); break;
    case Role::UseBox: DDX_Check(dx, id, m_useTick); break;
    case Role::Baud:
      DDX_CBString(dx, id, m_baud);
      zenta::DDV_LeadingNumber(dx, m_baud);
      break;
    case Role::DataBits:
      DDX_CBString(dx, id, m_dataBits);
      zenta::DDV_LeadingNumber(dx, m_dataBits);
      break;
    case Role::Parity: DDX_CBIndex(dx, id, m_parity); break;
    case Role::StopBits:
      DDX_CBString(dx, id, m_stopBits);
      zenta::DDV_LeadingNumber(dx, m_stopBits);
      break;
    case Role::SerialMode: DDX_CBIndex(dx, id, m_serialMode); break;
    case Role::Flow: DDX_CBIndex(dx, id, m_flow); break;
    case Role::Server:
      if (!m_disabledEdits.Exchanges(dx, id, zenta::EditCheck::Text(row.max))) break;
      DDX_Text(dx, id, m_server);
      DDV_MaxChars(dx, m_server, row.max);
      break;
    case Role::ServerPort:
    case Role::DevicePort: {
      if (!m_disabledEdits.Exchanges(dx, id, zenta::EditCheck::Number(row.min, row.max))) break;
      int& port = row.role == Role::ServerPort ? m_serverPort : m_devicePort;
      DDX_Text(dx, id, port);
      DDV_MinMaxInt(dx, port, row.min, row.max);
      break;
    }
    case Role::LocalIp:
    case Role::Advanced: break;
  }
}

bool COlderSerialPage::IsEnabled(int id) const {
  CWnd* control = id ? GetDlgItem(id) : nullptr;
  return control && control->IsWindowEnabled();
}

// Menu commands come with lp 0, control notifications with the control's window handle in lp. The
// menu range is half open: with 3 items it takes first, first + 1 and first + 2. Whatever matches
// neither the range nor a row goes on to the base class.
BOOL COlderSerialPage::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp);
  const UINT code = HIWORD(wp);
  const UINT first = m_options.menu.firstCommand;
  if (lp == 0 && static_cast<UINT>(id) >= first && static_cast<UINT>(id) < first + m_options.menu.items) {
    OnLocalIpMenu(static_cast<UINT>(id));
    return TRUE;
  }
  if (lp != 0)
    for (int i = 0; i < m_rows.count; ++i) {
      const SerialRow& row = m_rows.rows[i];
      if (row.control == id && row.event != Event::None && NotificationOf(row.event) == code) {
        OnRowEvent(row.role);
        return TRUE;
      }
    }
  return COlderPropertyPage::OnCommand(wp, lp);
}

void COlderSerialPage::OnRowEvent(Role role) {
  switch (role) {
    case Role::WorkMode: OnWorkModeSelChange(); break;
    case Role::SerialMode: OnSerialModeSelChange(); break;
    case Role::LocalIp: OnLocalIp(); break;
    case Role::Advanced: OnAdvanced(); break;
    case Role::Server: OnServerKillFocus(); break;
    default: break;
  }
}

BOOL COlderSerialPage::OnInitDialog() {
  COlderPropertyPage::OnInitDialog();
  if (!SheetPorts().Valid()) return FALSE;
  // Show runs twice here: first so that the checks meet the records' values, then again below so
  // that the page ends up showing the records whatever the exchange did to the members. The result
  // of the checks does not stop the page.
  if (m_options.checkOnLoad) {
    Show();
    UpdateData(TRUE);  // the first showing runs the checks once, as the user would meet them
  }
  return Show() ? TRUE : FALSE;
}

void COlderSerialPage::OnOK() {
  if (!SheetPorts().Valid()) return;  // no sheet: nothing shown, nothing stored, the page does not end
  Save();
  COlderPropertyPage::OnOK();
}

void COlderSerialPage::OnSheetButton(int index) {
  if (index == 0)
    Show();
  else if (index == 1)
    Save();
}

bool COlderSerialPage::Show() {
  const PageRecords sheet = SheetPorts();
  if (!sheet.Valid()) return false;
  const zenta::SocketSetting& s = *sheet.socket;
  const zenta::PortSetting& p = *sheet.port;
  m_workMode = s.WorkMode;
  m_server = zenta::TextOf(s.PeerAddr).Left(kServerFieldChars);  // what the field holds with its NUL
  m_devicePort = s.LocalPort;
  m_serverPort = s.PeerPort;
  m_useTick = s.UseSocket == 0 ? 1 : 0;
  if (Has(Role::Baud)) {
    m_baud = zenta::NumberText(p.Baudrate);
    m_dataBits = zenta::NumberText(p.Databit);
    m_parity = ParityIndexOrNone(p.Parity);  // a parity that is no code shows "none" (and saves 0)
    m_stopBits = zenta::NumberText(p.Stopbit);
  }
  // A serial mode outside 1 to 3 leaves the list without a selection; the rest is shown anyway.
  m_serialMode = p.WorkMode >= 1 && p.WorkMode <= 3 ? p.WorkMode - 1 : -1;
  if (p.FlowCtrl >= 0 && p.FlowCtrl <= 2)
    m_flow = p.FlowCtrl;
  else if (m_options.flowShow == FlowShow::ClampToLast)
    m_flow = 2;  // any value other than 0 and 1, negative ones too
  else
    m_flow = Selection(ControlOf(Role::Flow));  // what the list shows now, chosen since the last exchange too
  ClearComboSelections();  // a value no item shows leaves its list unselected, so saving keeps it
  m_disabledEdits.BeginShowing();
  UpdateData(FALSE);
  m_disabledEdits.EndShowing(*this);
  if (Has(Role::ServerAddress)) {
    m_serverAddress.SetAddress(m_server);
    m_disabledEdits.Shown(ControlOf(Role::ServerAddress), ServerAddressText());
  }
  ApplyFlowRule();
  ApplyWorkModeRule();
  return true;
}

bool COlderSerialPage::Save() {
  if (!UpdateData(TRUE)) return false;
  const PageRecords sheet = SheetPorts();
  if (!sheet.Valid()) return false;
  zenta::SocketSetting& s = *sheet.socket;
  zenta::PortSetting& p = *sheet.port;
  s.WorkMode = IndexOr(m_workMode, s.WorkMode);
  if (Takes(Role::DevicePort)) s.LocalPort = m_devicePort;
  if (Takes(Role::Server)) zenta::SetText(s.PeerAddr, m_server);
  if (Takes(Role::ServerPort)) s.PeerPort = m_serverPort;
  const int address = ControlOf(Role::ServerAddress);
  if (address && m_disabledEdits.Takes(address, IsEnabled(address), ServerAddressText(), zenta::EditCheck::Any()))
    m_serverAddress.GetAddress(s.PeerAddr, sizeof(s.PeerAddr));
  if (Has(Role::SerialMode)) p.WorkMode = m_serialMode >= 0 ? m_serialMode + 1 : p.WorkMode;
  p.FlowCtrl = IndexOr(m_flow, p.FlowCtrl);
  if (Has(Role::Baud)) {
    s.UseSocket = Has(Role::UseBox) ? (m_useTick ? 0 : 1) : s.UseSocket;
    p.Baudrate = NumberOr(m_baud, p.Baudrate);
    p.Databit = NumberOr(m_dataBits, p.Databit);
    p.Parity = ParityOfIndex(m_parity, p.Parity);
    p.Stopbit = NumberOr(m_stopBits, p.Stopbit);
  } else {
    s.UseSocket = 0;
    p.Baudrate = 9600;
    p.Databit = 8;
    p.Parity = 0;
    p.Stopbit = 1;
  }
  m_disabledEdits.Saved();
  return true;
}

bool COlderSerialPage::Takes(Role edit) const {
  const int id = ControlOf(edit);
  return id && !m_disabledEdits.Keeps(id);
}

CString COlderSerialPage::ServerAddressText() const {
  CString text;
  m_serverAddress.GetAddress(text);
  return text;
}

// Asks the list itself, so the answer is current in a selection-change handler before any exchange
// has run. A missing list gives -1, the same value as CB_ERR for a list without a selection.
int COlderSerialPage::Selection(int comboId) const {
  CWnd* combo = GetDlgItem(comboId);
  return combo ? static_cast<int>(combo->SendMessage(CB_GETCURSEL)) : -1;
}

CString COlderSerialPage::WorkModeText() const {
  CString text;
  CWnd* combo = GetDlgItem(ControlOf(Role::WorkMode));
  const int sel = Selection(ControlOf(Role::WorkMode));
  if (!combo || sel < 0) return text;
  static_cast<CComboBox*>(combo)->GetLBText(sel, text);
  return text;
}

void COlderSerialPage::Enable(int id, BOOL enable) {
  if (!id) return;
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

// By the default rules, mode 1 disables the server controls and keeps the use box, mode 2 does the
// reverse, and mode 3 disables both. No selection (-1) leaves both enabled.
void COlderSerialPage::ApplyWorkModeRule() {
  const int mode = Selection(ControlOf(Role::WorkMode));
  const BOOL server = ServerEnabledFor(mode) ? TRUE : FALSE;
  Enable(ControlOf(Role::Server), server);
  Enable(ControlOf(Role::ServerAddress), server);
  Enable(ControlOf(Role::ServerPort), server);
  Enable(ControlOf(Role::LocalIp), server);
  Enable(ControlOf(Role::UseBox), UseBoxEnabledFor(mode) ? TRUE : FALSE);
}

void COlderSerialPage::ApplyFlowRule() {
  if (!Has(Role::SerialMode)) return;
  const int mode = Selection(ControlOf(Role::SerialMode));
  if (mode < 0) return;  // no serial mode chosen: the flow list stays as it is
  // Index 0 is serial mode 1 in the record. Disabling the list does not hold its value back:
  // unlike the edits, it is read and stored while disabled.
  Enable(ControlOf(Role::Flow), mode == 0 ? TRUE : FALSE);
}

void COlderSerialPage::OnWorkModeSelChange() { ApplyWorkModeRule(); }

// The exchange runs the checks of the whole page, so a refused value in another control leaves the
// flow list as it was.
void COlderSerialPage::OnSerialModeSelChange() {
  if (!UpdateData(TRUE)) return;
  ApplyFlowRule();
  UpdateData(FALSE);
}

// Changes only the control; the record follows when Save runs.
void COlderSerialPage::SetServerText(const char* text) {
  if (Has(Role::ServerAddress))
    m_serverAddress.SetAddress(text);
  else if (CWnd* edit = GetDlgItem(ControlOf(Role::Server)))
    edit->SetWindowText(text);
}

void COlderSerialPage::OnLocalIp() {
  CIpHelper adapters;  // read for this press
  int count = adapters.GetAdapterCount();
  if (count <= 0) return;
  if (count == 1) {
    if (const IP_ADAPTER_INFO* adapter = adapters.GetAdapter(0)) SetServerText(adapter->IpAddressList.IpAddress.String);
    return;
  }
  // Keeps the command ids within the range that OnCommand accepts as menu commands.
  if (count > m_options.menu.items) count = m_options.menu.items;
  // Only the address texts are kept: the adapter records belong to the helper of this press.
  std::vector<CString> addresses;
  for (int i = 0; i < count; ++i) {
    const IP_ADAPTER_INFO* adapter = adapters.GetAdapter(i);
    addresses.push_back(adapter ? CString(adapter->IpAddressList.IpAddress.String) : CString(kNoAddress));
  }

  const zenta::LocalAddressMenu& res = m_options.menu;
  CMenu menu;
  if (!menu.LoadMenu(res.menuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  // The template's own items go first, because the addresses appended below reuse their command
  // ids.
  for (int j = 0; j < res.items; ++j) popup->DeleteMenu(res.firstCommand + j, MF_BYCOMMAND);
  m_listed.clear();
  for (const CString& address : addresses) {
    // An entry without an address takes no command id. If the second of three adapters has none,
    // the third gets first + 1, and OnLocalIpMenu finds it at m_listed[1].
    if (address == kNoAddress) continue;
    popup->AppendMenu(MF_STRING, res.firstCommand + m_listed.size(), address);
    m_listed.push_back(address);
  }
  if (m_listed.empty()) return;
  if (m_listed.size() == 1) {
    SetServerText(m_listed[0]);
    return;
  }
  CWnd* sheet = GetParent();
  HWND owner = zenta::PopupMenuOwner(sheet ? sheet : this);
  CWnd* button = GetDlgItem(ControlOf(Role::LocalIp));
  if (!owner || !button) return;
  CRect r;
  ::GetClientRect(button->GetSafeHwnd(), &r);
  // The button's lower right corner, turned into screen coordinates below because TrackPopupMenu
  // expects those.
  POINT corner = {r.right, r.bottom};
  ::ClientToScreen(button->GetSafeHwnd(), &corner);
  // The chosen command comes back as the return value and goes to this page.
  const UINT chosen = static_cast<UINT>(::TrackPopupMenu(popup->GetSafeHmenu(), TPM_LEFTALIGN | TPM_TOPALIGN |
                                                         TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                         corner.x, corner.y, 0, owner, nullptr));
  // A menu closed without a choice returns 0.
  if (chosen) OnLocalIpMenu(chosen);
}

void COlderSerialPage::OnLocalIpMenu(UINT commandId) {
  // An id below the first command wraps round to a large unsigned number, so the one comparison
  // below refuses ids on both sides of the list.
  const UINT j = commandId - m_options.menu.firstCommand;
  if (j < m_listed.size()) SetServerText(m_listed[j]);
}

// A settings sheet takes precedence over a batch. Its device count of -1 keeps it apart from an
// empty batch, whose 0 makes OnAdvanced stop. With neither, both pointers stay null and Valid is
// false.
COlderSerialPage::PageRecords COlderSerialPage::SheetPorts() const {
  const zenta::SheetRecords sheet = Records();
  if (sheet.settings) return {sheet.settings->Sockets(), sheet.settings->Ports(), -1};
  if (sheet.batch) return {sheet.batch->Sockets(), sheet.batch->Ports(), sheet.batch->DeviceCount()};
  return {};
}

// The accepted values go into the record at once, without Save and without touching the page's
// members.
void COlderSerialPage::OnAdvanced() {
  const PageRecords sheet = SheetPorts();
  if (!sheet.Valid()) return;
  zenta::PortSetting& port = *sheet.port;
  CString intervalText = zenta::NumberText(port.IntervalTimeout), maxFrameText = zenta::NumberText(port.MaxFrameLength);
  if (!zenta::ThisLineage().EditAdvanced(intervalText, maxFrameText)) return;
  // A batch without devices has nobody to send the values to.
  if (sheet.batchDevices == 0) return;
  // Each text's leading number; one the field cannot hold keeps the field as it was.
  const int64_t interval = zenta::LeadingNumber(intervalText), maxFrame = zenta::LeadingNumber(maxFrameText);
  if (interval >= 0) port.IntervalTimeout = static_cast<int32_t>(interval);
  if (maxFrame >= 0) port.MaxFrameLength = static_cast<int32_t>(maxFrame);
}

}  // namespace older
