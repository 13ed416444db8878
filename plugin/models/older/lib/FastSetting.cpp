/*
 * Runs the quick-setup dialog, which asks for an address and mask or the automatic choice and
 * derives full network, connection and serial records from them. AllocateRecords must succeed
 * before the records are used; OnInitDialog shows the network record, and OnOK overwrites all
 * three.
 */
#include "FastSetting.h"

#include <cstring>
#include <new>

#include "LineageResources.h"
#include "device/TextField.h"
#include "device/LocalAddress.h"

namespace older {

namespace {
constexpr int kQuickPort = 8000;
}

IMPLEMENT_DYNAMIC(CFastSetting, CDialog)

CFastSetting::CFastSetting() : CDialog(ThisLineage().fastDialog, nullptr) {}

bool CFastSetting::AllocateRecords() {
  m_port.reset(new (std::nothrow) zenta::PortSetting());
  m_net.reset(new (std::nothrow) zenta::NetSetting());
  m_socket.reset(new (std::nothrow) zenta::SocketSetting());
  return m_port && m_net && m_socket;
}

void CFastSetting::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  const LineageResources& res = ThisLineage();
  DDX_Control(dx, res.fastAddress, m_address);
  DDX_Control(dx, res.fastMask, m_mask);
  DDX_Check(dx, res.fastAutoIp, m_automatic);
}

BOOL CFastSetting::OnCommand(WPARAM wp, LPARAM lp) {
  // Menu commands also carry 0, the value of BN_CLICKED, in the high word; a nonzero lp marks a
  // real control.
  if (lp != 0 && HIWORD(wp) == BN_CLICKED && LOWORD(wp) == ThisLineage().fastAutoIp) {
    OnAutoIp();
    return TRUE;
  }
  return CDialog::OnCommand(wp, lp);
}

BOOL CFastSetting::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the two address controls used below.
  CDialog::OnInitDialog();
  if (m_net) {
    m_address.SetAddress(zenta::TextOf(m_net->Addr));
    m_mask.SetAddress(zenta::TextOf(m_net->NetMask));
  }
  UpdateData(FALSE);  // the box starts clear, whatever the device uses
  return TRUE;
}

void CFastSetting::OnAutoIp() {
  // Flipped rather than read from the box, so both must start equal, which UpdateData(FALSE) in
  // OnInitDialog ensures.
  m_automatic = m_automatic ? 0 : 1;
  const BOOL manual = m_automatic ? FALSE : TRUE;
  m_address.EnableWindow(manual);
  m_mask.EnableWindow(manual);
}

void CFastSetting::OnOK() {
  UpdateData(TRUE);
  if (m_net && m_socket && m_port) FillRecords();
  CDialog::OnOK();
}

void CFastSetting::FillRecords() {
  zenta::NetSetting& net = *m_net;
  memset(net.DNS, 0, sizeof(net.DNS));
  memset(net.Gateway, 0, sizeof(net.Gateway));
  if (m_automatic) {
    memset(net.Addr, 0, sizeof(net.Addr));
    memset(net.NetMask, 0, sizeof(net.NetMask));
    net.UseStaticIp = 0;
  } else {
    net.UseStaticIp = 1;
    m_mask.GetAddress(net.NetMask, sizeof(net.NetMask));
    m_address.GetAddress(net.Addr, sizeof(net.Addr));
  }
  zenta::SocketSetting& s = *m_socket;
  // Must follow the branch above, because it uses the address just stored there.
  zenta::FindLocalAddress(s.PeerAddr, sizeof(s.PeerAddr), net.Addr);
  s.UseSocket = 0;
  s.LocalPort = kQuickPort;
  s.PeerPort = kQuickPort;
  s.WorkMode = 0;  // Tcp Client
  zenta::PortSetting& p = *m_port;
  // Unlike SetBatchPresets, this also sets baud rate and data bits, giving 9600/8/none/1.
  p.Baudrate = 9600;
  p.Databit = 8;
  p.FlowCtrl = 0;
  p.Reserved32 = 0;
  p.IntervalTimeout = 20;
  p.MaxFrameLength = 1000;
  p.Parity = 0;
  p.Stopbit = 1;
}

}  // namespace older
