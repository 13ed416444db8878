#include "family/FastSetting.h"

#include <cstring>

#include "device/LocalAddress.h"
#include "family/AddressPrompt.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CFastSetting, CDialog)

BEGIN_MESSAGE_MAP(CFastSetting, CDialog)
  ON_BN_CLICKED(IDC_FAST_AUTO_IP, &CFastSetting::OnAutoIp)
END_MESSAGE_MAP()

namespace {
constexpr int kFirstPort = 8000;
const char kNoAddress[] = "0.0.0.0";

// Fixed line parameters of the quick setting: 9600 8N1, no flow control, and RS-232 where the
// lineage sets the serial mode.
void SetQuickLine(zenta::PortSetting& port, bool setsSerialMode) {
  port.Baudrate = 9600;
  port.Databit = 8;
  port.FlowCtrl = 0;
  port.Reserved32 = 0;
  port.IntervalTimeout = 20;
  port.MaxFrameLength = 1000;
  port.Parity = 0;
  port.Stopbit = 1;
  // Without this rule the port keeps the mode read from the device.
  if (setsSerialMode) port.WorkMode = 1;
}

}  // namespace

CFastSetting::CFastSetting(CWnd* parent, QuickSettingRules rules) : CDialog(IDD_FAST_SETTING, parent), m_rules(rules) {}

void CFastSetting::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, IDC_FAST_AUTO_IP, m_automatic);
  DDX_Control(dx, IDC_FAST_ADDRESS, m_address);
  DDX_Control(dx, IDC_FAST_MASK, m_mask);
}

BOOL CFastSetting::OnInitDialog() {
  // The base call runs DoDataExchange, which binds the address controls; they cannot be filled
  // before it.
  CDialog::OnInitDialog();
  if (m_records) {
    const zenta::NetSetting& net = m_records->Net();
    // The length is passed explicitly, so the text need not end in a zero byte within the field.
    m_address.SetAddress(CString(net.Addr, static_cast<int>(zenta::TextLength(net.Addr))));
    m_mask.SetAddress(CString(net.NetMask, static_cast<int>(zenta::TextLength(net.NetMask))));
  }
  return TRUE;
}

void CFastSetting::OnAutoIp() {
  m_automatic = m_automatic ? 0 : 1;
  const BOOL manual = m_automatic ? FALSE : TRUE;
  // Where the rule is off, the addresses stay visible but locked. FillRecords ignores them in
  // automatic mode either way.
  if (!manual && m_rules.automaticBlanksAddresses) {
    m_address.SetAddress(kNoAddress);
    m_mask.SetAddress(kNoAddress);
  }
  m_address.EnableWindow(manual);
  m_mask.EnableWindow(manual);
}

void CFastSetting::OnOK() {
  UpdateData(TRUE);
  // A device that reported no address shows 0.0.0.0: that is not written as its static address.
  if (!m_automatic && !zenta::AcceptsStaticAddressing(*this, m_address, m_mask, 1)) return;
  if (m_records) FillRecords();
  EndDialog(IDOK);
}

void CFastSetting::FillRecords() {
  zenta::NetSetting& net = m_records->Net();
  // All four fields are cleared first. Gateway and DNS stay empty in both modes; address and mask
  // are filled again only for a static address.
  memset(net.Addr, 0, sizeof(net.Addr));
  memset(net.NetMask, 0, sizeof(net.NetMask));
  memset(net.Gateway, 0, sizeof(net.Gateway));
  memset(net.DNS, 0, sizeof(net.DNS));
  if (m_automatic) {
    net.UseStaticIp = 0;
  } else {
    net.UseStaticIp = 1;
    m_mask.GetAddress(net.NetMask, sizeof(net.NetMask));
    m_address.GetAddress(net.Addr, sizeof(net.Addr));
  }
  const zenta::ModelProfile& model = m_records->Model();
  const int connections = model.ConnectionsPerPort;
  zenta::SocketSetting* sockets = m_records->Sockets();
  for (int k = 0; k < m_records->SocketCount(); ++k) {
    zenta::SocketSetting& s = sockets[k];
    if (model.renumbersIndexFields) {
      // Socket records lie port by port. With 4 connections per port, record 5 becomes port 1,
      // connection 1.
      s.PortIndex = k / connections;
      s.ConnectionIndex = k % connections;
    }
    s.UseSocket = 0;
    // Each connection gets its own number, the same at both ends: record 0 uses 8000, record 5
    // uses 8005.
    s.LocalPort = kFirstPort + k;
    s.WorkMode = 0;  // Tcp Client
    // Has to run after the network record is filled, because it looks for the local address that
    // fits the new device address.
    FindLocalAddress(s.PeerAddr, sizeof(s.PeerAddr), net.Addr);
    s.PeerPort = kFirstPort + k;
  }
  // Only the device's serial ports get the quick line; further port records go back as read.
  for (int p = 0; p < model.PortCount; ++p) {
    if (model.renumbersIndexFields) m_records->Ports()[p].PortIndex = p;
    SetQuickLine(m_records->Ports()[p], m_rules.setsSerialMode);
  }
}

int CFastSetting::FindLocalAddress(char* buffer, int size, const char* deviceAddress) {
  return zenta::FindLocalAddress(buffer, size, deviceAddress);
}
