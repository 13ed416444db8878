/*
 * Shows a device's polled status on three kinds of page: information, network, and connection with
 * serial port. Data runs one way, from the sheet's records into members or address controls and
 * then to the screen through UpdateData(FALSE); no record is written. The first showing waits
 * until the base class has set up the dialog, since the address controls must be attached by then.
 * When its records are missing, a page returns before it refreshes the screen.
 */
#include "StatusPages.h"

#include "PageTexts.h"
#include "ParityTable.h"
#include "device/StatusRecords.h"
#include "device/TextField.h"

namespace older {

IMPLEMENT_DYNAMIC(CStatusPage, COlderPropertyPage)
IMPLEMENT_DYNAMIC(CQueryInfoPage, CStatusPage)
IMPLEMENT_DYNAMIC(CQueryNetPage, CStatusPage)
IMPLEMENT_DYNAMIC(CQueryComPage, CStatusPage)

BOOL CStatusPage::OnInitDialog() {
  COlderPropertyPage::OnInitDialog();
  ShowRecords();
  return TRUE;
}

// ---- information ------------------------------------------------------------------------------

CQueryInfoPage::CQueryInfoPage(UINT templateId, const QueryInfoControls& controls)
    : CStatusPage(templateId), m_ids(controls) {}

void CQueryInfoPage::DoDataExchange(CDataExchange* dx) {
  CStatusPage::DoDataExchange(dx);
  DDX_Text(dx, m_ids.model, m_model);
  DDX_Text(dx, m_ids.macAddress, m_macAddress);
  DDX_Text(dx, m_ids.version, m_version);
  DDX_Text(dx, m_ids.name, m_name);
}

void CQueryInfoPage::ShowRecords() {
  const zenta::SheetRecords sheet = Records();
  // ModelText fills m_model as part of the test, so the model is in place once the other texts are
  // set.
  if (!sheet.deviceInfo || !ModelText(*sheet.deviceInfo, m_model)) return;
  m_macAddress = zenta::TextOf(sheet.deviceInfo->MacAddress);
  m_version = VersionOf(*sheet.deviceInfo);
  // The name now shown is handed in, so that an override can return it unchanged.
  m_name = DeviceName(sheet, m_name);
  UpdateData(FALSE);
}

// ---- network ----------------------------------------------------------------------------------

CQueryNetPage::CQueryNetPage(UINT templateId, const QueryNetControls& controls)
    : CStatusPage(templateId), m_ids(controls) {}

void CQueryNetPage::DoDataExchange(CDataExchange* dx) {
  CStatusPage::DoDataExchange(dx);
  DDX_Control(dx, m_ids.address, m_address);
  DDX_Control(dx, m_ids.mask, m_mask);
  DDX_Control(dx, m_ids.gateway, m_gateway);
  // DDX_Control fails on an id the template does not have, so a page without DNS skips it here and
  // in ShowRecords.
  if (m_ids.dns) DDX_Control(dx, m_ids.dns, m_dns);
}

void CQueryNetPage::ShowRecords() {
  const zenta::StatusRecords* status = Records().status;
  if (!status || !status->Net()) return;
  const zenta::NetStatus& net = *status->Net();
  // The exchange only attaches these controls, so their addresses are set directly.
  m_address.SetAddress(zenta::TextOf(net.Addr));
  m_mask.SetAddress(zenta::TextOf(net.NetMask));
  m_gateway.SetAddress(zenta::TextOf(net.Gateway));
  if (m_ids.dns) m_dns.SetAddress(zenta::TextOf(net.DNS));
  UpdateData(FALSE);
}

// ---- connection and serial port ---------------------------------------------------------------

CQueryComPage::CQueryComPage(UINT templateId, const QueryComControls& controls)
    : CStatusPage(templateId), m_ids(controls) {}

void CQueryComPage::DoDataExchange(CDataExchange* dx) {
  CStatusPage::DoDataExchange(dx);
  DDX_CBIndex(dx, m_ids.workMode, m_workMode);
  DDX_Text(dx, m_ids.state, m_state);
  DDX_Text(dx, m_ids.peerPort, m_peerPort);
  DDX_Text(dx, m_ids.devicePort, m_devicePort);
  DDX_Check(dx, m_ids.useBox, m_useTick);
  DDX_CBString(dx, m_ids.baud, m_baud);
  DDX_CBString(dx, m_ids.dataBits, m_dataBits);
  DDX_CBIndex(dx, m_ids.parity, m_parity);
  DDX_CBString(dx, m_ids.stopBits, m_stopBits);
  DDX_CBIndex(dx, m_ids.flow, m_flow);
  DDX_CBIndex(dx, m_ids.flowState, m_flowState);
  DDX_Text(dx, m_ids.interval, m_interval);
  DDX_Text(dx, m_ids.maxFrame, m_maxFrame);
  DDX_Text(dx, m_ids.peerAddress, m_peerAddress);
  if (m_ids.serialMode) DDX_CBIndex(dx, m_ids.serialMode, m_serialMode);
}

void CQueryComPage::ShowRecords() {
  const zenta::StatusRecords* status = Records().status;
  if (!status || !status->Sockets() || !status->Ports()) return;
  const zenta::SocketStatus& s = *status->Sockets();
  const zenta::PortStatus& p = *status->Ports();
  m_workMode = s.WorkMode;
  m_devicePort = zenta::NumberText(s.LocalPort);
  m_useTick = s.UseSocket == 0 ? 1 : 0;
  // Only 1 means connected; any other value shows the connection down.
  if (s.Connected == 1) {
    m_state.LoadString(m_ids.connected);
    m_peerAddress = zenta::TextOf(s.ConnectedPeerAddr);
    m_peerPort = zenta::NumberText(s.ConnectedPeerPort);
  } else {
    // The peer texts are emptied as well; otherwise the peer of an earlier poll would stay on
    // screen after the connection dropped.
    m_state.LoadString(m_ids.notConnected);
    m_peerAddress.Empty();
    m_peerPort.Empty();
  }
  m_baud = zenta::NumberText(p.Baudrate);
  m_dataBits = zenta::NumberText(p.Databit);
  m_parity = ParityIndexOrNone(p.Parity);
  m_stopBits = zenta::NumberText(p.Stopbit);
  // Mode 3 becomes index 2. A mode outside 1 to 3 keeps the index of the last showing, or -1 if
  // there was none.
  if (p.WorkMode >= 1 && p.WorkMode <= 3) m_serialMode = p.WorkMode - 1;
  // Any value other than 0 and 1 is shown as the last item: 2, 5 and -1 all give 2.
  m_flow = p.FlowCtrl == 0 ? 0 : p.FlowCtrl == 1 ? 1 : 2;
  // States 0 to 5 are their own index; anything else, such as 9 or -1, shows item 6.
  m_flowState = p.FlowState >= 0 && p.FlowState <= 5 ? p.FlowState : 6;
  m_interval = zenta::NumberText(p.IntervalTimeout);
  m_maxFrame = zenta::NumberText(p.MaxFrameLength);
  // This comes before the exchange because DDX_CBString does not move the selection when the list
  // lacks the text; a baud rate not in the list would otherwise still show the previous poll's
  // item.
  ClearComboSelections();
  UpdateData(FALSE);
}

}  // namespace older
