#include "pages/SerialPortPage.h"

#include "app/HostState.h"
#include "device/BatchRecords.h"
#include "device/DeviceRecords.h"
#include "device/TextField.h"
#include "pages/LineageKit.h"
#include "device/LeadingNumber.h"
#include "pages/LeadingNumberCheck.h"
#include "profile/ModelProfile.h"

using zenta::Exchange;
using zenta::Field;
using zenta::PortBinding;

namespace {
// The address Windows reports for an adapter that has none; LocalAddress leaves such adapters out
// of its menu.
const char kUnusedServer[] = "0.0.0.0";

// The notification code a row's refresh stands for.
bool IsRefreshOf(zenta::Refresh refresh, UINT code) {
  switch (refresh) {
    case zenta::Refresh::OnSelChange: return code == CBN_SELCHANGE;
    case zenta::Refresh::OnClick: return code == BN_CLICKED;
    case zenta::Refresh::Never: break;
  }
  return false;
}

// Returns a reference, so that showing and saving use the same mapping. Field::SerialMode is the
// port's WorkMode, whereas Field::WorkMode is the socket's. PeerAddr is a text and would end at
// UseSocket here, so callers have to handle it before they call.
int32_t& IntField(zenta::SocketSetting& s, zenta::PortSetting& p, Field f) {
  switch (f) {
    case Field::Baudrate: return p.Baudrate;
    case Field::Databit: return p.Databit;
    case Field::Parity: return p.Parity;
    case Field::Stopbit: return p.Stopbit;
    case Field::FlowCtrl: return p.FlowCtrl;
    case Field::SerialMode: return p.WorkMode;
    case Field::WorkMode: return s.WorkMode;
    case Field::LocalPort: return s.LocalPort;
    case Field::PeerPort: return s.PeerPort;
    case Field::UseSocket:
    case Field::PeerAddr: break;
  }
  return s.UseSocket;
}
}  // namespace

IMPLEMENT_DYNAMIC(CSerialPortPage, CRecordPage)

CSerialPortPage::CSerialPortPage(UINT templateId, int portIndex, zenta::PortTable table, zenta::PortDialog dialog,
                                 zenta::PortPageButtons buttons, const zenta::LocalAddressMenu& menu)
    : CRecordPage(templateId, portIndex),
      m_table(table),
      m_dialog(dialog),
      m_buttons(buttons),
      m_menu(menu),
      m_numbers(static_cast<size_t>(table.count), 0),
      m_texts(static_cast<size_t>(table.count)) {}

int CSerialPortPage::ControlOfRow(int row) const {
  const PortBinding& b = m_table.rows[row];
  return m_dialog == zenta::PortDialog::Settings ? b.settingsControl : b.batchControl;
}

// Looks a control up by its meaning, so callers need not know which dialog is open. The result is
// 0 if no row offers a control here, and Enable ignores that.
int CSerialPortPage::ControlOf(Field field, int connection) const {
  for (int i = 0; i < m_table.count; ++i) {
    const PortBinding& b = m_table.rows[i];
    if (b.field == field && b.connection == connection && b.exchange != Exchange::Fixed && ControlOfRow(i))
      return ControlOfRow(i);
  }
  return 0;
}

// The text is the one from the last ShowRecords or data exchange; what was typed since then is not
// in it.
CString CSerialPortPage::TextValue(Field field, int connection) const {
  for (int i = 0; i < m_table.count; ++i) {
    const PortBinding& b = m_table.rows[i];
    if (b.field == field && b.connection == connection && b.exchange == Exchange::Text && ControlOfRow(i))
      return m_texts[static_cast<size_t>(i)];
  }
  return CString();
}

// Counts servers by their address rows, so one without an address control on this dialog is left
// out.
int CSerialPortPage::ServerCount() const {
  int servers = 0;
  for (int i = 0; i < m_table.count; ++i)
    if (m_table.rows[i].field == Field::PeerAddr && ControlOfRow(i)) ++servers;
  return servers;
}

bool CSerialPortPage::IsEdit(int row) const {
  const Exchange e = m_table.rows[row].exchange;
  return e == Exchange::Integer || e == Exchange::Text;
}

void CSerialPortPage::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  for (int i = 0; i < m_table.count; ++i) {
    const PortBinding& b = m_table.rows[i];
    const int id = ControlOfRow(i);
    if (!id) continue;
    int& number = m_numbers[static_cast<size_t>(i)];
    CString& text = m_texts[static_cast<size_t>(i)];
    if (IsEdit(i) && !m_disabledEdits.Exchanges(dx, id, EditCheckOf(b))) continue;
    switch (b.exchange) {
      case Exchange::ItemText:
        DDX_CBString(dx, id, text);
        zenta::DDV_LeadingNumber(dx, text);
        break;
      case Exchange::Selection:
      case Exchange::SerialMode:
      case Exchange::GprsWorkMode:
        DDX_CBIndex(dx, id, number);
        break;
      case Exchange::Integer:
        DDX_Text(dx, id, number);
        DDV_MinMaxInt(dx, number, b.min, b.max);
        break;
      case Exchange::Text:
        DDX_Text(dx, id, text);
        DDV_MaxChars(dx, text, b.max);
        break;
      case Exchange::UseTick:
        DDX_Check(dx, id, number);
        break;
      case Exchange::Fixed:
        break;
    }
  }
}

zenta::EditCheck CSerialPortPage::EditCheckOf(const PortBinding& row) {
  return row.exchange == Exchange::Integer ? zenta::EditCheck::Number(row.min, row.max) : zenta::EditCheck::Text(row.max);
}

// Settings records take precedence over batch records. A page without either still gets a result,
// so callers check Valid() before they index into it.
PortRecords CSerialPortPage::FindRecords() {
  PortRecords r;
  const zenta::SheetRecords sheet = Records();
  if (sheet.settings) {
    r.sockets = sheet.settings->Sockets();
    r.ports = sheet.settings->Ports();
  } else if (sheet.batch) {
    r.sockets = sheet.batch->Sockets();
    r.ports = sheet.batch->Ports();
  }
  r.connectionsPerPort = zenta::ThisModel().ConnectionsPerPort;
  return r;
}

void CSerialPortPage::ShowRecords() {
  PortRecords r = FindRecords();
  if (!r.Valid()) return;
  zenta::PortSetting& port = r.ports[m_nPortIndex];
  for (int i = 0; i < m_table.count; ++i) {
    const PortBinding& b = m_table.rows[i];
    if (!ControlOfRow(i)) continue;
    zenta::SocketSetting& socket = r.sockets[m_nPortIndex * r.connectionsPerPort + b.connection];
    int& number = m_numbers[static_cast<size_t>(i)];
    CString& text = m_texts[static_cast<size_t>(i)];
    const int value = b.field == Field::PeerAddr ? 0 : IntField(socket, port, b.field);
    switch (b.exchange) {
      case Exchange::ItemText: text.Format("%d", value); break;
      case Exchange::Selection:
      case Exchange::Integer: number = value; break;
      case Exchange::SerialMode: number = value - 1; break;
      case Exchange::GprsWorkMode: number = value == 0 ? 0 : 1; break;
      // A peer that fills its 64-byte field shows the 63 characters the page can store.
      case Exchange::Text: text = zenta::TextOf(socket.PeerAddr).Left(b.max); break;
      case Exchange::UseTick: number = value == 0 ? 1 : 0; break;
      case Exchange::Fixed: break;
    }
  }
  ClearComboSelections();  // an unlisted value stays unselected, so saving keeps the record's value
  m_disabledEdits.BeginShowing();
  UpdateData(FALSE);
  m_disabledEdits.EndShowing(*this);
  UpdateControlStates();
}

void CSerialPortPage::SaveRecords() {
  if (!UpdateData(TRUE)) return;
  PortRecords r = FindRecords();
  if (!r.Valid()) return;
  zenta::PortSetting& port = r.ports[m_nPortIndex];
  for (int i = 0; i < m_table.count; ++i) {
    const PortBinding& b = m_table.rows[i];
    if (!ControlOfRow(i) && b.exchange != Exchange::Fixed) continue;
    if (IsEdit(i) && m_disabledEdits.Keeps(ControlOfRow(i))) continue;
    zenta::SocketSetting& socket = r.sockets[m_nPortIndex * r.connectionsPerPort + b.connection];
    const int number = m_numbers[static_cast<size_t>(i)];
    const CString& text = m_texts[static_cast<size_t>(i)];
    if (b.exchange == Exchange::Text) {
      zenta::SetText(socket.PeerAddr, text);
      continue;
    }
    int32_t& value = IntField(socket, port, b.field);
    switch (b.exchange) {
      case Exchange::ItemText: value = text.IsEmpty() ? value : static_cast<int32_t>(zenta::LeadingNumber(text)); break;
      case Exchange::Selection: value = number >= 0 ? number : value; break;
      case Exchange::SerialMode: value = number >= 0 ? number + 1 : value; break;
      case Exchange::GprsWorkMode: value = number == 0 ? 0 : 2; break;
      case Exchange::Integer: value = number; break;
      case Exchange::UseTick: value = number ? 0 : 1; break;
      case Exchange::Fixed: value = b.min; break;
      case Exchange::Text: break;
    }
  }
  m_disabledEdits.Saved();
}

BOOL CSerialPortPage::OnCommand(WPARAM wp, LPARAM lp) {
  const UINT id = LOWORD(wp), code = HIWORD(wp);
  // A button number of 0 means the dialog lacks that button, so id is tested first to keep a
  // command with id 0 from matching it.
  if (code == BN_CLICKED && id && static_cast<int>(id) == m_buttons.localIp) {
    OnLocalAddressButton();
    return TRUE;
  }
  if (code == BN_CLICKED && id && static_cast<int>(id) == m_buttons.advanced) {
    Advanced();
    return TRUE;
  }
  // A menu command has code 0 like a click, but no control handle in lp. The unsigned subtraction
  // tests both ends of the range: an id below firstCommand wraps to a huge number and fails.
  if (code == 0 && !lp && id - m_menu.firstCommand < static_cast<UINT>(m_menu.items)) {
    LocalAddressMenu(id);
    return TRUE;
  }
  // The first row that matches both control and notification takes the command; the rest goes to
  // OnPageCommand and then to the base class.
  for (int i = 0; i < m_table.count; ++i) {
    if (static_cast<int>(id) != ControlOfRow(i) || !IsRefreshOf(m_table.rows[i].refresh, code)) continue;
    OnRowChanged(m_table.rows[i]);
    return TRUE;
  }
  if (OnPageCommand(id, code)) return TRUE;
  return CRecordPage::OnCommand(wp, lp);
}

// Asks the combo itself, because m_numbers does not follow a new selection until the next
// exchange. A missing combo gives -1, the same as one without a selection.
int CSerialPortPage::SelectionOf(int comboId) {
  CWnd* combo = GetDlgItem(comboId);
  return combo ? static_cast<int>(combo->SendMessage(CB_GETCURSEL)) : -1;
}

void CSerialPortPage::Enable(int id, BOOL enable) {
  if (!id) return;
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

void CSerialPortPage::EnableServerEdits(int server, BOOL enable) {
  Enable(ControlOf(Field::PeerAddr, server), enable);
  Enable(ControlOf(Field::PeerPort, server), enable);
}

// Changes only the edit; the record follows in SaveRecords. A text that differs from m_shown is
// saved even if the edit is disabled.
void CSerialPortPage::SetServer1Address(const char* text) {
  if (CWnd* edit = GetDlgItem(ControlOf(Field::PeerAddr, 0))) edit->SetWindowText(text);
}

// Puts an address of this computer into server 1. A single adapter is used at once; with several,
// those that have an address are gathered in a pop-up menu, which opens only if at least two
// remain.
void CSerialPortPage::LocalAddress(int serverCheckBox) {
  const int count = m_adapters.GetAdapterCount();
  if (count <= 0) return;
  if (count == 1) {
    const IP_ADAPTER_INFO* adapter = m_adapters.GetAdapter(0);
    if (!adapter) return;
    SetServer1Address(adapter->IpAddressList.IpAddress.String);
    if (serverCheckBox) {
      // Setting the check mark from code sends no click notification, so the server's edits have
      // to be enabled here too.
      CheckDlgButton(m_hWnd, serverCheckBox, BST_CHECKED);
      EnableServerEdits(0, TRUE);
    }
    return;
  }

  CMenu menu;
  if (!menu.LoadMenu(m_menu.menuId)) return;
  // The resource lends only its first pop-up: its items are deleted and the addresses take their
  // place.
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  while (popup->GetMenuItemCount() > 0) popup->DeleteMenu(0, MF_BYPOSITION);
  int items = 0;
  const char* onlyText = nullptr;
  for (int i = 0; i < count && i < m_menu.items; ++i) {
    const IP_ADAPTER_INFO* adapter = m_adapters.GetAdapter(i);
    if (!adapter || lstrcmpA(adapter->IpAddressList.IpAddress.String, kUnusedServer) == 0) continue;
    // The command number follows the adapter's index, not the count of items. If adapter 0 is
    // skipped, adapter 1 still gets firstCommand + 1, which LocalAddressMenu turns back into index
    // 1.
    popup->AppendMenu(MF_STRING, m_menu.firstCommand + i, adapter->IpAddressList.IpAddress.String);
    // Holds the address added last, which is the only one when items ends at 1.
    onlyText = adapter->IpAddressList.IpAddress.String;
    ++items;
  }
  if (items == 1) {
    SetServer1Address(onlyText);
  } else if (items >= 2) {
    // The chosen command comes back as the return value (nothing is posted to the owner) and goes
    // to this page.
    CWnd* sheet = GetParent();
    HWND owner = zenta::PopupMenuOwner(sheet ? sheet : this);
    if (owner) {
      CRect r;
      if (CWnd* button = GetDlgItem(m_buttons.localIp)) button->GetWindowRect(&r);
      UINT chosen = static_cast<UINT>(TrackPopupMenu(popup->GetSafeHmenu(),
                                                     TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                     r.left, r.bottom, 0, owner, nullptr));
      if (chosen) LocalAddressMenu(chosen);
    }
  }
  menu.DestroyMenu();
}

// Serves both a choice made in LocalAddress and a menu command that reaches OnCommand. A number
// outside the menu's range or a null adapter changes nothing.
void CSerialPortPage::LocalAddressMenu(UINT commandId) {
  const UINT i = commandId - m_menu.firstCommand;
  if (commandId < m_menu.firstCommand || i >= static_cast<UINT>(m_menu.items)) return;
  if (const IP_ADAPTER_INFO* adapter = m_adapters.GetAdapter(static_cast<int>(i)))
    SetServer1Address(adapter->IpAddressList.IpAddress.String);
}

// Edits the two port values that have no row in the table. They go straight into the records when
// the dialog closes with OK, without waiting for SaveRecords; otherwise both stay as they were.
void CSerialPortPage::Advanced() {
  PortRecords r = FindRecords();
  if (!r.Valid()) return;
  zenta::PortSetting& port = r.ports[m_nPortIndex];
  CString interval, maxFrame;
  interval.Format("%d", port.IntervalTimeout);
  maxFrame.Format("%d", port.MaxFrameLength);
  if (!zenta::ThisLineage().EditAdvanced(interval, maxFrame)) return;
  // A value the field cannot hold keeps the field as it was.
  const int64_t newInterval = zenta::LeadingNumber(interval), newMaxFrame = zenta::LeadingNumber(maxFrame);
  // Each value is judged alone, so an interval that is too large does not stop a valid frame
  // length from being stored.
  if (newInterval >= 0) port.IntervalTimeout = static_cast<int32_t>(newInterval);
  if (newMaxFrame >= 0) port.MaxFrameLength = static_cast<int32_t>(newMaxFrame);
}
