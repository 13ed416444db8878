/*
 * Moves one port's values between the sheet's records, the page's members and the dialog's
 * controls, and fills in server 1's address from this computer's adapters. Showing copies records
 * to members and then members to controls; saving goes the other way and leaves the records alone
 * when the exchange fails. The records are looked up afresh for each show, save or Advanced call,
 * so no reference to them outlives the call. The full show belongs with the full save and the
 * reduced show with the reduced save, because the reduced show leaves members such as
 * m_useVirtualPort unloaded.
 */
#include "ports/SerialPortPage.h"

#include <cstdlib>

#include "exports/HostState.h"
#include "resource.h"
#include "device/TextField.h"

namespace {
constexpr UINT kFirstAdapterCommand = ID_LOCAL_IP_FIRST;
constexpr int kMenuAdapters = LOCAL_IP_MENU_ITEMS;
constexpr int kAddressChars = 64;
constexpr int kMaxPort = 65535;
// Windows reports this text for an adapter that has no IPv4 address; the pop-up leaves such
// adapters out.
const char kUnusedServer[] = "0.0.0.0";

// The number at the start of a text (decimal; no digits gives 0).
int LeadingNumber(const CString& text) { return atoi(text); }
}  // namespace

IMPLEMENT_DYNAMIC(CSerialPortPage, CRecordPage)

CSerialPortPage::CSerialPortPage(UINT templateId, int portIndex, const ServerControls (&servers)[kServers])
    : CRecordPage(templateId, portIndex), m_serverControls(servers) {}

// Only an empty text keeps the old value: "115200" gives 115200, while a text that does not start
// with a number gives 0.
int CSerialPortPage::NumberOr(const CString& text, int keep) {
  return text.IsEmpty() ? keep : LeadingNumber(text);
}

// The servers are the port's first six socket records: with six connections per port, server 2 of
// port 1 is record 1 x 6 + 2 = 8. With fewer connections per port the index would run into the
// next port's records.
void CSerialPortPage::LoadServers(const PortRecords& r) {
  for (int k = 0; k < kServers; ++k) {
    const zenta::SocketSetting& s = ServerSocket(r, k);
    m_serverAddress[k] = zenta::TextOf(s.PeerAddr);
    m_serverPort[k] = s.PeerPort;
  }
}

void CSerialPortPage::StoreServers(const PortRecords& r) {
  for (int k = 0; k < kServers; ++k) {
    zenta::SocketSetting& s = ServerSocket(r, k);
    zenta::SetText(s.PeerAddr, m_serverAddress[k]);
    s.PeerPort = m_serverPort[k];
  }
}

void CSerialPortPage::ExchangeServers(CDataExchange* dx) {
  for (int k = 0; k < kServers; ++k) {
    // Each check directly follows the exchange of its own control, because a failed check returns
    // the focus to the control exchanged last.
    DDX_Text(dx, m_serverControls[k].addressEdit, m_serverAddress[k]);
    DDV_MaxChars(dx, m_serverAddress[k], kAddressChars);
    DDX_Text(dx, m_serverControls[k].portEdit, m_serverPort[k]);
    DDV_MinMaxInt(dx, m_serverPort[k], 0, kMaxPort);
  }
}

void CSerialPortPage::EnableServerEdits(int server, BOOL enable) {
  if (CWnd* w = GetDlgItem(m_serverControls[server].addressEdit)) w->EnableWindow(enable);
  if (CWnd* w = GetDlgItem(m_serverControls[server].portEdit)) w->EnableWindow(enable);
}

void CSerialPortPage::SetServer1Address(const char* text) {
  if (CWnd* edit = GetDlgItem(m_serverControls[0].addressEdit)) edit->SetWindowText(text);
}

void CSerialPortPage::LocalAddress(bool serverCheckBox) {
  const int count = m_adapters.GetAdapterCount();
  if (count <= 0) return;
  if (count == 1) {
    const IP_ADAPTER_INFO* adapter = m_adapters.GetAdapter(0);
    if (!adapter) return;
    SetServer1Address(adapter->IpAddressList.IpAddress.String);
    if (serverCheckBox && m_serverControls[0].checkBox) {
      CheckDlgButton(m_hWnd, m_serverControls[0].checkBox, BST_CHECKED);
      EnableServerEdits(0, TRUE);
    }
    return;
  }

  CMenu menu;
  if (!menu.LoadMenu(IDR_LOCAL_IP_MENU)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  while (popup->GetMenuItemCount() > 0) popup->DeleteMenu(0, MF_BYPOSITION);
  int items = 0;
  const char* onlyText = nullptr;
  for (int i = 0; i < count && i < kMenuAdapters; ++i) {
    const IP_ADAPTER_INFO* adapter = m_adapters.GetAdapter(i);
    if (!adapter || lstrcmpA(adapter->IpAddressList.IpAddress.String, kUnusedServer) == 0) continue;
    // The command carries the adapter's index, not its place in the menu: when adapter 1 is
    // skipped, adapter 2 still gets the first command + 2, which LocalAddressMenu turns back into
    // 2.
    popup->AppendMenu(MF_STRING, kFirstAdapterCommand + i, adapter->IpAddressList.IpAddress.String);
    onlyText = adapter->IpAddressList.IpAddress.String;
    ++items;
  }
  if (items == 1) {
    SetServer1Address(onlyText);
  } else if (items >= 2) {
    // The chosen command comes back as the return value (nothing is posted to the owner) and goes
    // to this page.
    HWND owner = MenuOwner();
    if (owner) {
      CRect r;
      if (CWnd* button = GetDlgItem(IDC_COM_LOCAL_IP)) button->GetWindowRect(&r);
      UINT chosen = static_cast<UINT>(TrackPopupMenu(popup->GetSafeHmenu(),
                                                     TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                     r.left, r.bottom, 0, owner, nullptr));
      // Zero means the pop-up was dismissed without a choice, and the address stays as it was.
      if (chosen) LocalAddressMenu(chosen);
    }
  }
  menu.DestroyMenu();
}

// With TPM_RETURNCMD the pop-up's owner only has to be a window of this thread: the host's
// window when its object leads to one, else this page's sheet. The host's object may come from
// another class library whose layout this one does not know, so the handle read from it through
// this library's CWnd view is used only once the system confirms it.
HWND CSerialPortPage::MenuOwner() {
  CWnd* host = zenta::HostWindow();
  HWND hostWindow = host ? host->GetSafeHwnd() : nullptr;
  if (hostWindow && ::IsWindow(hostWindow) && ::GetWindowThreadProcessId(hostWindow, nullptr) == ::GetCurrentThreadId())
    return hostWindow;
  CWnd* sheet = GetParent();
  return sheet ? sheet->GetSafeHwnd() : m_hWnd;
}

void CSerialPortPage::LocalAddressMenu(UINT commandId) {
  // The subtraction is unsigned and wraps for an id below the first command, so the next line also
  // compares the id itself.
  const UINT i = commandId - kFirstAdapterCommand;
  if (commandId < kFirstAdapterCommand || i >= static_cast<UINT>(kMenuAdapters)) return;
  if (const IP_ADAPTER_INFO* adapter = m_adapters.GetAdapter(static_cast<int>(i)))
    SetServer1Address(adapter->IpAddressList.IpAddress.String);
}

void CSerialPortPage::Advanced() {
  PortRecords r = FindRecords();
  if (!r.Valid()) return;
  zenta::PortSetting& port = Port(r);
  // The dialog object lives as long as the page, so its texts are reloaded on every call;
  // otherwise an edit cancelled earlier would show up again.
  m_advanced.m_interval.Format("%d", port.IntervalTimeout);
  m_advanced.m_maxFrame.Format("%d", port.MaxFrameLength);
  if (m_advanced.DoModal() != IDOK) return;
  port.IntervalTimeout = LeadingNumber(m_advanced.m_interval);
  port.MaxFrameLength = LeadingNumber(m_advanced.m_maxFrame);
}

void CSerialPortPage::ShowAllRecords() {
  PortRecords r = FindRecords();
  if (!r.Valid()) return;
  const zenta::SocketSetting& first = PortSocket(r);
  m_workMode = first.WorkMode;
  // The page's flag is the inverse of the record's: UseSocket 0 shows as 1, any other value as 0.
  // Saving writes back only 0 or 1.
  m_useVirtualPort = first.UseSocket == 0 ? 1 : 0;
  m_devicePort = first.LocalPort;
  LoadServers(r);
  const zenta::PortSetting& port = Port(r);
  m_baud.Format("%d", port.Baudrate);
  m_dataBits.Format("%d", port.Databit);
  m_parity = port.Parity;
  // The record counts serial modes from 1, the page from 0: record value 3 becomes 2 and is saved
  // as 3 again. Record value 0 becomes -1, which saving takes as no selection and so leaves the
  // record alone.
  m_serialMode = port.WorkMode - 1;
  m_flow = port.FlowCtrl;
  m_stopBits.Format("%d", port.Stopbit);
  // Has to come before UpdateData(FALSE), or it would wipe the selections that call has just made.
  ClearComboSelections();
  UpdateData(FALSE);
  UpdateControlStates();
}

// A drop list keeps its selection when no item begins with the text loaded into it; starting
// every list without a selection makes a reload (Load Default) show what the first showing shows,
// so an unlisted value stays unselected and saving keeps the record's value.
void CSerialPortPage::ClearComboSelections() {
  if (!m_hWnd) return;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char className[16] = {};
    if (::GetClassNameA(child, className, sizeof(className)) && lstrcmpiA(className, "ComboBox") == 0)
      ::SendMessageA(child, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

void CSerialPortPage::SaveAllRecords() {
  // The exchange comes first: when a check fails, the method returns before any record has been
  // written.
  if (!UpdateData(TRUE)) return;
  PortRecords r = FindRecords();
  if (!r.Valid()) return;
  zenta::SocketSetting& first = PortSocket(r);
  first.WorkMode = IndexOr(m_workMode, first.WorkMode);
  first.LocalPort = m_devicePort;
  first.UseSocket = m_useVirtualPort ? 0 : 1;
  StoreServers(r);
  zenta::PortSetting& port = Port(r);
  port.Baudrate = NumberOr(m_baud, port.Baudrate);
  port.Databit = NumberOr(m_dataBits, port.Databit);
  port.WorkMode = m_serialMode >= 0 ? m_serialMode + 1 : port.WorkMode;
  port.FlowCtrl = IndexOr(m_flow, port.FlowCtrl);
  port.Parity = IndexOr(m_parity, port.Parity);
  port.Stopbit = NumberOr(m_stopBits, port.Stopbit);
}

void CSerialPortPage::ShowReducedRecords() {
  PortRecords r = FindRecords();
  if (!r.Valid()) return;
  const zenta::SocketSetting& first = PortSocket(r);
  m_workMode = first.WorkMode;
  m_devicePort = first.LocalPort;
  LoadServers(r);
  const zenta::PortSetting& port = Port(r);
  m_serialMode = port.WorkMode - 1;
  m_flow = port.FlowCtrl;
  UpdateData(FALSE);
  UpdateControlStates();
}

void CSerialPortPage::SaveReducedRecords() {
  if (!UpdateData(TRUE)) return;
  PortRecords r = FindRecords();
  if (!r.Valid()) return;
  zenta::SocketSetting& first = PortSocket(r);
  first.WorkMode = IndexOr(m_workMode, first.WorkMode);
  first.LocalPort = m_devicePort;
  first.UseSocket = 0;
  StoreServers(r);
  zenta::PortSetting& port = Port(r);
  port.Baudrate = 9600;
  port.Databit = 8;
  port.Parity = 0;
  port.Stopbit = 1;
  port.WorkMode = m_serialMode >= 0 ? m_serialMode + 1 : port.WorkMode;
  port.FlowCtrl = IndexOr(m_flow, port.FlowCtrl);
}
