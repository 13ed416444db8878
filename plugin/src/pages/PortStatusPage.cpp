/*
 * Shows the state of one serial port and its connections on a dialog described by a layout.
 * ShowRecords picks the port's sockets and line parameters out of the status records, turns them
 * into texts and combo indexes in the members, and UpdateData(FALSE) then sends these through
 * DoDataExchange to the controls. The layout is held by reference and read on each exchange, so it
 * must outlive the page.
 */
#include "pages/PortStatusPage.h"

#include "device/TextField.h"
#include "profile/ModelProfile.h"
#include "device/StatusRecords.h"

using zenta::NumberText;

IMPLEMENT_DYNAMIC(CPortStatusPage, CRecordPage)

CPortStatusPage::CPortStatusPage(const zenta::PortStatusLayout& layout, int portIndex)
    : CRecordPage(layout.templateId, portIndex),
      m_state(static_cast<size_t>(layout.connectionRows)),
      m_peerAddress(static_cast<size_t>(layout.connectionRows)),
      m_peerPort(static_cast<size_t>(layout.connectionRows)),
      m_layout(layout) {
  SetPortTitle(layout.titleString);
}

void CPortStatusPage::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  const zenta::PortStatusLayout& l = m_layout;
  DDX_CBIndex(dx, l.workMode, m_workMode);
  DDX_Check(dx, l.useBox, m_useVirtualPort);
  // Covers every row of the dialog, including rows ShowRecords did not fill; the three vectors are
  // sized to connectionRows for this.
  for (int c = 0; c < l.connectionRows; ++c) {
    DDX_Text(dx, l.connectionState[c], m_state[static_cast<size_t>(c)]);
    DDX_Text(dx, l.connectionPeerAddr[c], m_peerAddress[static_cast<size_t>(c)]);
    DDX_Text(dx, l.connectionPeerPort[c], m_peerPort[static_cast<size_t>(c)]);
  }
  if (l.devicePort) DDX_Text(dx, l.devicePort, m_devicePort);
  DDX_CBString(dx, l.baud, m_baud);
  DDX_CBString(dx, l.dataBits, m_dataBits);
  DDX_CBString(dx, l.stopBits, m_stopBits);
  DDX_CBIndex(dx, l.parity, m_parity);
  DDX_CBIndex(dx, l.serialMode, m_serialMode);
  DDX_CBIndex(dx, l.flow, m_flow);
  DDX_CBIndex(dx, l.flowState, m_flowState);
  DDX_Text(dx, l.interval, m_interval);
  DDX_Text(dx, l.maxFrame, m_maxFrame);
}

void CPortStatusPage::ShowRecords() {
  const zenta::StatusRecords* records = Records().status;
  if (!records) return;
  const zenta::ModelProfile& model = zenta::ThisModel();
  const int p = GetPortIndex();
  // The port's connections follow each other in the status records, one stride per port.
  const int connectionPort = m_layout.connectionsOfFirstPort ? 0 : p;
  // With 4 connections per port, port index 2 starts at socket 8.
  const zenta::SocketStatus* sockets = records->Sockets() + connectionPort * model.ConnectionsPerPort;
  // The smaller count protects both sides: a model with 1 connection on a dialog with 4 rows fills
  // row 0 only, and a model with more connections than rows does not write past the vectors.
  const int rows = model.ConnectionsPerPort < m_layout.connectionRows ? model.ConnectionsPerPort : m_layout.connectionRows;
  // The port-wide values come from the port's first connection. With clientOrOtherWorkMode a work
  // mode of 2 selects item 1; without it the value itself is the item index.
  m_workMode = m_layout.clientOrOtherWorkMode ? (sockets[0].WorkMode == 0 ? 0 : 1) : sockets[0].WorkMode;
  m_useVirtualPort = sockets[0].UseSocket == 0 ? 1 : 0;
  m_devicePort = NumberText(sockets[0].LocalPort);
  CString connected, notConnected;
  connected.LoadString(m_layout.connectedString);
  notConnected.LoadString(m_layout.notConnectedString);
  for (size_t c = 0; c < static_cast<size_t>(rows); ++c) {
    const zenta::SocketStatus& s = sockets[c];
    if (s.Connected == 1) {
      m_state[c] = connected;
      m_peerAddress[c] = zenta::TextOf(s.ConnectedPeerAddr);
      m_peerPort[c] = NumberText(s.ConnectedPeerPort);
    } else {
      m_state[c] = notConnected;
      // Clears the peer of an earlier showing, so that a closed connection does not keep its old
      // address and port.
      m_peerAddress[c].Empty();
      m_peerPort[c].Empty();
    }
  }
  const zenta::PortStatus& port = records->Ports()[p];
  m_baud = NumberText(port.Baudrate);
  m_dataBits = NumberText(port.Databit);
  m_stopBits = NumberText(port.Stopbit);
  m_parity = port.Parity;
  // Serial modes count from 1 and combo items from 0, so mode 3 selects item 2, and 0 gives -1,
  // which is no selection.
  m_serialMode = port.WorkMode - 1;
  m_flow = port.FlowCtrl;
  m_flowState = port.FlowState;
  m_interval = NumberText(port.IntervalTimeout);
  m_maxFrame = NumberText(port.MaxFrameLength);
  ClearComboSelections();
  UpdateData(FALSE);
}
