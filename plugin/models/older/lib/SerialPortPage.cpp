#include "SerialPortPage.h"

#include <cstdlib>

#include "AdvanceSetting.h"
#include "LineageResources.h"
#include "ParityTable.h"
#include "device/TextField.h"
#include "app/HostState.h"
#include "framework/ip_helper.h"

namespace older {

namespace {
const char kNoAddress[] = "0.0.0.0";

// A list without a selection keeps the record's value; an empty text too.
int IndexOr(int index, int keep) { return index >= 0 ? index : keep; }
int NumberOr(const CString& text, int keep) { return text.IsEmpty() ? keep : atoi(text); }

CString Number(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}
}  // namespace

IMPLEMENT_DYNAMIC(CSerialPortPage, COlderPropertyPage)

CSerialPortPage::CSerialPortPage(UINT templateId, const SerialPageControls& controls, const SerialPageOptions& options)
    : COlderPropertyPage(templateId), m_ids(controls), m_options(options) {}

void CSerialPortPage::DoDataExchange(CDataExchange* dx) {
  COlderPropertyPage::DoDataExchange(dx);
  DDX_CBIndex(dx, m_ids.workMode, m_workMode);
  if (m_options.serverAsAddress) {
    DDX_Control(dx, m_ids.server, m_serverAddress);
  } else {
    DDX_Text(dx, m_ids.server, m_server);
    DDV_MaxChars(dx, m_server, kServerChars);
  }
  if (m_ids.useBox) DDX_Check(dx, m_ids.useBox, m_useTick);
  if (m_ids.baud) DDX_CBString(dx, m_ids.baud, m_baud);
  if (m_ids.dataBits) DDX_CBString(dx, m_ids.dataBits, m_dataBits);
  if (m_ids.parity) DDX_CBIndex(dx, m_ids.parity, m_parity);
  if (m_ids.stopBits) DDX_CBString(dx, m_ids.stopBits, m_stopBits);
  if (m_ids.serialMode) DDX_CBIndex(dx, m_ids.serialMode, m_serialMode);
  DDX_CBIndex(dx, m_ids.flow, m_flow);
  DDX_Text(dx, m_ids.devicePort, m_devicePort);
  DDV_MinMaxInt(dx, m_devicePort, m_options.devicePortMin, m_options.devicePortMax);
  DDX_Text(dx, m_ids.serverPort, m_serverPort);
  DDV_MinMaxInt(dx, m_serverPort, m_options.serverPortMin, m_options.serverPortMax);
}

BOOL CSerialPortPage::OnCommand(WPARAM wp, LPARAM lp) {
  const int id = LOWORD(wp);
  const UINT code = HIWORD(wp);
  const UINT first = ThisLineage().firstLocalIpCommand;
  if (lp == 0 && static_cast<UINT>(id) >= first && static_cast<UINT>(id) < first + kLocalIpMenuItems) {
    OnLocalIpMenu(static_cast<UINT>(id));
    return TRUE;
  }
  if (lp != 0) {
    if (code == CBN_SELCHANGE && id == m_ids.workMode) return OnWorkModeSelChange(), TRUE;
    if (code == CBN_SELCHANGE && m_ids.serialMode && id == m_ids.serialMode) return OnSerialModeSelChange(), TRUE;
    if (code == BN_CLICKED && id == m_ids.localIp) return OnLocalIp(), TRUE;
    if (code == BN_CLICKED && id == m_ids.advanced) return OnAdvanced(), TRUE;
    if (code == EN_KILLFOCUS && id == m_ids.server) return OnServerKillFocus(), TRUE;
  }
  return COlderPropertyPage::OnCommand(wp, lp);
}

BOOL CSerialPortPage::OnInitDialog() {
  COlderPropertyPage::OnInitDialog();
  if (!Records()) return FALSE;
  if (m_options.checkOnLoad) {
    Show();
    UpdateData(TRUE);  // the first showing runs the checks once, as the user would meet them
  }
  return Show() ? TRUE : FALSE;
}

void CSerialPortPage::OnOK() {
  if (!Records()) return;  // no sheet: nothing shown, nothing stored, the page does not end
  Save();
  COlderPropertyPage::OnOK();
}

void CSerialPortPage::OnSheetButton(int index) {
  if (index == 0)
    Show();
  else if (index == 1)
    Save();
}

bool CSerialPortPage::Show() {
  CRecordSheet* sheet = Records();
  if (!sheet || !sheet->Socket() || !sheet->Port()) return false;
  const zenta::SocketSetting& s = *sheet->Socket();
  const zenta::PortSetting& p = *sheet->Port();
  m_workMode = s.WorkMode;
  m_server = zenta::TextOf(s.PeerAddr);
  m_devicePort = s.LocalPort;
  m_serverPort = s.PeerPort;
  m_useTick = s.UseSocket == 0 ? 1 : 0;
  if (m_options.full) {
    m_baud = Number(p.Baudrate);
    m_dataBits = Number(p.Databit);
    m_parity = m_options.unknownParityAsNone ? ParityIndexOrNone(p.Parity) : ParityIndexOf(p.Parity);
    m_stopBits = Number(p.Stopbit);
  }
  // A serial mode outside 1 to 3 leaves the list without a selection; the rest is shown anyway.
  m_serialMode = p.WorkMode >= 1 && p.WorkMode <= 3 ? p.WorkMode - 1 : -1;
  if (p.FlowCtrl >= 0 && p.FlowCtrl <= 2)
    m_flow = p.FlowCtrl;
  else if (m_options.flowShow == FlowShow::ClampToLast)
    m_flow = p.FlowCtrl < 0 ? 0 : 2;
  if (m_options.serverAsAddress) m_serverAddress.SetAddress(m_server);
  UpdateData(FALSE);
  ApplyFlowRule();
  ApplyWorkModeRule();
  return true;
}

bool CSerialPortPage::Save() {
  if (!UpdateData(TRUE)) return false;
  CRecordSheet* sheet = Records();
  if (!sheet || !sheet->Socket() || !sheet->Port()) return false;
  zenta::SocketSetting& s = *sheet->Socket();
  zenta::PortSetting& p = *sheet->Port();
  s.WorkMode = IndexOr(m_workMode, s.WorkMode);
  s.LocalPort = m_devicePort;
  if (m_options.serverAsAddress)
    m_serverAddress.GetAddress(s.PeerAddr, sizeof(s.PeerAddr));
  else
    zenta::SetText(s.PeerAddr, m_server);
  s.PeerPort = m_serverPort;
  if (m_ids.serialMode) p.WorkMode = m_serialMode >= 0 ? m_serialMode + 1 : p.WorkMode;
  p.FlowCtrl = IndexOr(m_flow, p.FlowCtrl);
  if (m_options.full) {
    s.UseSocket = m_ids.useBox ? (m_useTick ? 0 : 1) : s.UseSocket;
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
  return true;
}

int CSerialPortPage::Selection(int comboId) const {
  CWnd* combo = GetDlgItem(comboId);
  return combo ? static_cast<int>(combo->SendMessage(CB_GETCURSEL)) : -1;
}

CString CSerialPortPage::WorkModeText() const {
  CString text;
  CWnd* combo = GetDlgItem(m_ids.workMode);
  const int sel = Selection(m_ids.workMode);
  if (!combo || sel < 0) return text;
  static_cast<CComboBox*>(combo)->GetLBText(sel, text);
  return text;
}

void CSerialPortPage::Enable(int id, BOOL enable) {
  if (!id) return;
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

void CSerialPortPage::ApplyWorkModeRule() {
  const int mode = Selection(m_ids.workMode);
  const BOOL server = ServerEnabledFor(mode) ? TRUE : FALSE;
  Enable(m_ids.server, server);
  Enable(m_ids.serverPort, server);
  Enable(m_ids.localIp, server);
  Enable(m_ids.useBox, UseBoxEnabledFor(mode) ? TRUE : FALSE);
}

void CSerialPortPage::ApplyFlowRule() {
  if (!m_ids.serialMode) return;
  const int mode = Selection(m_ids.serialMode);
  if (mode < 0) return;  // no serial mode chosen: the flow list stays as it is
  Enable(m_ids.flow, mode == 0 ? TRUE : FALSE);
}

void CSerialPortPage::OnWorkModeSelChange() { ApplyWorkModeRule(); }

void CSerialPortPage::OnSerialModeSelChange() {
  if (!UpdateData(TRUE)) return;
  ApplyFlowRule();
  UpdateData(FALSE);
}

void CSerialPortPage::SetServerText(const char* text) {
  if (m_options.serverAsAddress)
    m_serverAddress.SetAddress(text);
  else if (CWnd* edit = GetDlgItem(m_ids.server))
    edit->SetWindowText(text);
}

void CSerialPortPage::OnLocalIp() {
  CIpHelper adapters;  // read for this press
  int count = adapters.GetAdapterCount();
  if (count <= 0) return;
  if (count == 1) {
    if (const IP_ADAPTER_INFO* adapter = adapters.GetAdapter(0)) SetServerText(adapter->IpAddressList.IpAddress.String);
    return;
  }
  if (count > kLocalIpMenuItems) count = kLocalIpMenuItems;
  // Only the address texts are kept: the adapter records belong to the helper of this press.
  std::vector<CString> addresses;
  for (int i = 0; i < count; ++i) {
    const IP_ADAPTER_INFO* adapter = adapters.GetAdapter(i);
    addresses.push_back(adapter ? CString(adapter->IpAddressList.IpAddress.String) : CString(kNoAddress));
  }

  const LineageResources& res = ThisLineage();
  CMenu menu;
  if (!menu.LoadMenu(res.localIpMenu)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  for (int j = 0; j < kLocalIpMenuItems; ++j) popup->DeleteMenu(res.firstLocalIpCommand + j, MF_BYCOMMAND);
  m_listed.clear();
  for (const CString& address : addresses) {
    if (address == kNoAddress) continue;
    popup->AppendMenu(MF_STRING, res.firstLocalIpCommand + m_listed.size(), address);
    m_listed.push_back(address);
  }
  if (m_listed.empty()) return;
  if (m_listed.size() == 1) {
    SetServerText(m_listed[0]);
    return;
  }
  CWnd* sheet = GetParent();
  HWND owner = zenta::PopupMenuOwner(sheet ? sheet : this);
  CWnd* button = GetDlgItem(m_ids.localIp);
  if (!owner || !button) return;
  CRect r;
  ::GetClientRect(button->GetSafeHwnd(), &r);
  POINT corner = {r.right, r.bottom};
  ::ClientToScreen(button->GetSafeHwnd(), &corner);
  // The chosen command comes back as the return value and goes to this page.
  const UINT chosen = static_cast<UINT>(::TrackPopupMenu(popup->GetSafeHmenu(), TPM_LEFTALIGN | TPM_TOPALIGN |
                                                         TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                         corner.x, corner.y, 0, owner, nullptr));
  if (chosen) OnLocalIpMenu(chosen);
}

void CSerialPortPage::OnLocalIpMenu(UINT commandId) {
  const UINT j = commandId - ThisLineage().firstLocalIpCommand;
  if (j < m_listed.size()) SetServerText(m_listed[j]);
}

void CSerialPortPage::OnAdvanced() {
  CRecordSheet* sheet = Records();
  if (!sheet || !sheet->Port()) return;
  zenta::PortSetting& port = *sheet->Port();
  CAdvanceSetting dialog;
  dialog.m_interval = Number(port.IntervalTimeout);
  dialog.m_maxFrame = Number(port.MaxFrameLength);
  if (dialog.DoModal() != IDOK) return;
  // A batch without devices has nobody to send the values to.
  if (sheet->BatchDevices() == 0) return;
  port.IntervalTimeout = atoi(dialog.m_interval);
  port.MaxFrameLength = atoi(dialog.m_maxFrame);
}

}  // namespace older
