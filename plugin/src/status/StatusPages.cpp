/*
 * Fills the read-only status pages from the records of the sheet that contains them. Each
 * ShowRecords finds its sheet through the parent window, converts the record fields into members
 * or address controls, and calls UpdateData(FALSE) to push the members through DoDataExchange to
 * the screen. When the sheet or the needed records are absent, it returns early and the page keeps
 * what it showed.
 */
#include "status/StatusPages.h"

#include "device/VersionText.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "status/StatusSheet.h"
#include "zenta/setting_api.h"

namespace {
constexpr int kModelTextSize = 60;

// The runtime class check makes the cast valid; a page with no parent, or with another kind of
// parent, gets null.
CPropQuery* SheetOf(CWnd* page) {
  CWnd* parent = page->GetParent();
  if (parent && parent->IsKindOf(RUNTIME_CLASS(CPropQuery))) return static_cast<CPropQuery*>(parent);
  return nullptr;
}

// N comes from the array type, so this accepts only real char arrays, not pointers. The length is
// passed explicitly, so CString does not look for a terminator itself.
template <size_t N>
CString TextOf(const char (&field)[N]) {
  return CString(field, static_cast<int>(zenta::TextLength(field)));
}

CString Number(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}
}  // namespace

// ---- CQueryInfo ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQueryInfo, CRecordPage)

CQueryInfo::CQueryInfo() : CRecordPage(IDD_QUERY_INFO) {}

void CQueryInfo::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_QINFO_MODEL, m_model);
  DDX_Text(dx, IDC_QINFO_MAC, m_macAddress);
  DDX_Text(dx, IDC_QINFO_VERSION, m_version);
  DDX_Text(dx, IDC_QINFO_NAME, m_name);
}

void CQueryInfo::ShowRecords() {
  CPropQuery* sheet = SheetOf(this);
  if (!sheet) return;
  char model[kModelTextSize] = {};
  // A failed model lookup leaves all four fields unchanged, not just the model text.
  if (!GetModelString(sheet->m_deviceInfo.ModelId, model, kModelTextSize)) return;
  model[kModelTextSize - 1] = '\0';
  m_model = model;
  m_macAddress = TextOf(sheet->m_deviceInfo.MacAddress);
  m_version = zenta::FirmwareVersionText(sheet->m_deviceInfo.FirmwareVersion, zenta::ThisModel().version);
  m_name = TextOf(sheet->m_name);
  UpdateData(FALSE);
}

// ---- CQueryNet ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQueryNet, CRecordPage)

CQueryNet::CQueryNet() : CRecordPage(IDD_QUERY_NET) {}

void CQueryNet::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_QNET_ADDRESS, m_address);
  DDX_Control(dx, IDC_QNET_MASK, m_mask);
  DDX_Control(dx, IDC_QNET_GATEWAY, m_gateway);
  DDX_Control(dx, IDC_QNET_DNS, m_dns);
}

void CQueryNet::ShowRecords() {
  CPropQuery* sheet = SheetOf(this);
  if (!sheet || !sheet->m_net) return;
  const zenta::NetStatus& net = *sheet->m_net;
  m_address.SetAddress(TextOf(net.Addr));
  m_mask.SetAddress(TextOf(net.NetMask));
  m_gateway.SetAddress(TextOf(net.Gateway));
  m_dns.SetAddress(TextOf(net.DNS));
  UpdateData(FALSE);
}

// ---- CQueryCOM ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQueryCOM, CRecordPage)

CQueryCOM::CQueryCOM(int portIndex) : CRecordPage(IDD_QUERY_COM, portIndex) { SetPortTitle(IDS_PORT_STATUS_TITLE); }

void CQueryCOM::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  DDX_CBIndex(dx, IDC_QCOM_WORK_MODE, m_workMode);
  DDX_Check(dx, IDC_QCOM_USE_VIRTUAL_PORT, m_useVirtualPort);
  // The id tables have six entries each, so kConnections must not exceed that.
  for (int c = 0; c < kConnections; ++c) {
    DDX_Text(dx, zenta_family_a::kStatusConnState[c], m_state[c]);
    DDX_Text(dx, zenta_family_a::kStatusConnPeerAddr[c], m_peerAddress[c]);
    DDX_Text(dx, zenta_family_a::kStatusConnPeerPort[c], m_peerPort[c]);
  }
  // Baud rate, data bits and stop bits travel as text, not as list indexes, so a value missing
  // from the list can still be displayed.
  DDX_CBString(dx, IDC_QCOM_BAUD, m_baud);
  DDX_CBString(dx, IDC_QCOM_DATA_BITS, m_dataBits);
  DDX_CBString(dx, IDC_QCOM_STOP_BITS, m_stopBits);
  DDX_CBIndex(dx, IDC_QCOM_PARITY, m_parity);
  DDX_CBIndex(dx, IDC_QCOM_SERIAL_MODE, m_serialMode);
  DDX_CBIndex(dx, IDC_QCOM_FLOW_CTRL, m_flow);
  DDX_CBIndex(dx, IDC_QCOM_FLOW_STATE, m_flowState);
  DDX_Text(dx, IDC_QCOM_INTERVAL, m_interval);
  DDX_Text(dx, IDC_QCOM_MAX_FRAME, m_maxFrame);
}

void CQueryCOM::ShowRecords() {
  CPropQuery* sheet = SheetOf(this);
  if (!sheet || !sheet->m_sockets || !sheet->m_ports) return;
  const int p = GetPortIndex();
  // Ports follow each other in blocks of kConnections: port 2 starts at element 12 and ends at 17.
  const zenta::SocketStatus* sockets = sheet->m_sockets + p * kConnections;
  m_workMode = sockets[0].WorkMode;
  // The box is the inverse of UseSocket, and like the work mode it is taken from the port's first
  // connection alone.
  m_useVirtualPort = sockets[0].UseSocket == 0 ? 1 : 0;
  CString connected, notConnected;
  connected.LoadString(IDS_CONNECTED);
  notConnected.LoadString(IDS_NOT_CONNECTED);
  for (int c = 0; c < kConnections; ++c) {
    const zenta::SocketStatus& s = sockets[c];
    if (s.Connected == 1) {
      m_state[c] = connected;
      m_peerAddress[c] = TextOf(s.ConnectedPeerAddr);
      m_peerPort[c] = Number(s.ConnectedPeerPort);
    } else {
      // Clearing the peer fields keeps a dropped connection from showing its former address and
      // port.
      m_state[c] = notConnected;
      m_peerAddress[c].Empty();
      m_peerPort[c].Empty();
    }
  }
  const zenta::PortStatus& port = sheet->m_ports[p];
  m_baud = Number(port.Baudrate);
  m_dataBits = Number(port.Databit);
  m_stopBits = Number(port.Stopbit);
  m_parity = port.Parity;
  // The record counts from 1 and the list from 0, so WorkMode 1 selects entry 0, and 0 becomes -1,
  // which selects nothing.
  m_serialMode = port.WorkMode - 1;
  m_flow = port.FlowCtrl;
  m_flowState = port.FlowState;
  m_interval = Number(port.IntervalTimeout);
  m_maxFrame = Number(port.MaxFrameLength);
  UpdateData(FALSE);
}
