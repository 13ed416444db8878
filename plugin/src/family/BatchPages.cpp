#include "family/BatchPages.h"

#include <cstring>

#include "device/BatchRecords.h"
#include "device/TextField.h"
#include "device/UsableAddresses.h"
#include "family/AddressPrompt.h"
#include "profile/ModelProfile.h"
#include "resource.h"

namespace {
using zenta::TextOf;
}  // namespace

// ---- CBatchNet ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBatchNet, CRecordPage)
BEGIN_MESSAGE_MAP(CBatchNet, CRecordPage)
  ON_BN_CLICKED(IDC_BNET_AUTO_IP, &CBatchNet::OnAutoIp)
  ON_NOTIFY(IPN_FIELDCHANGED, IDC_BNET_START, &CBatchNet::OnStartAddressChanged)
END_MESSAGE_MAP()

CBatchNet::CBatchNet() : CRecordPage(IDD_BATCH_NET) {}

void CBatchNet::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  DDX_Check(dx, IDC_BNET_AUTO_IP, m_automatic);
  DDX_Control(dx, IDC_BNET_DNS, m_dns);
  DDX_Control(dx, IDC_BNET_END, m_end);
  DDX_Control(dx, IDC_BNET_GATEWAY, m_gateway);
  DDX_Control(dx, IDC_BNET_MASK, m_mask);
  DDX_Control(dx, IDC_BNET_START, m_start);
}

void CBatchNet::ShowRecords() {
  zenta::BatchRecords* batch = Records().batch;
  // The page is filled from record 0, so there must be at least one device.
  if (!batch || batch->DeviceCount() <= 0) return;
  const zenta::NetSetting& first = batch->Net()[0];
  UpdateData(FALSE);  // binds the controls
  m_mask.SetAddress(TextOf(first.NetMask));
  m_gateway.SetAddress(TextOf(first.Gateway));
  m_dns.SetAddress(TextOf(first.DNS));
  m_start.SetAddress(TextOf(first.Addr));
  // Reads the start control, so it has to follow the SetAddress call above.
  UpdateEndAddress();
  UpdateControlStates();
}

void CBatchNet::UpdateEndAddress() {
  zenta::BatchRecords* batch = Records().batch;
  // The window test covers a call that comes before DDX_Control has bound the start control.
  if (!batch || m_automatic || !m_start.GetSafeHwnd()) return;
  uint32_t start = 0;
  if (!m_start.GetFilledAddress(start)) return;
  // The count includes the start itself: with 3 devices the end is the third usable address, two
  // steps on.
  m_end.SetAddressNumber(zenta::NthUsableAddress(start, batch->DeviceCount()));
}

void CBatchNet::UpdateControlStates() {
  const BOOL manual = m_automatic ? FALSE : TRUE;
  // The zeros replace what was typed; clearing the box later unlocks the controls but does not
  // bring the old addresses back.
  if (!manual) {
    m_start.SetAddress("0.0.0.0");
    m_end.SetAddress("0.0.0.0");
    m_mask.SetAddress("0.0.0.0");
  }
  m_start.EnableWindow(manual);
  m_end.EnableWindow(manual);
  m_mask.EnableWindow(manual);
}

BOOL CBatchNet::OnApply() {
  zenta::BatchRecords* batch = Records().batch;
  if (batch && !m_automatic && !zenta::AcceptsStaticAddressing(*this, m_start, m_mask, batch->DeviceCount()))
    return FALSE;
  return CRecordPage::OnApply();
}

void CBatchNet::SaveRecords() {
  if (!UpdateData(TRUE)) return;
  zenta::BatchRecords* batch = Records().batch;
  if (!batch || !batch->Net()) return;
  zenta::NetSetting* net = batch->Net();
  for (int i = 0; i < batch->DeviceCount(); ++i) {
    zenta::NetSetting& n = net[i];
    // An automatic device takes only the gateway from the page. Address, mask and DNS are wiped so
    // that no earlier values stay in its record.
    if (m_automatic) {
      n.UseStaticIp = 0;
      memset(n.Addr, 0, sizeof(n.Addr));
      memset(n.NetMask, 0, sizeof(n.NetMask));
      memset(n.DNS, 0, sizeof(n.DNS));
      m_gateway.GetAddress(n.Gateway, sizeof(n.Gateway));
      continue;
    }
    n.UseStaticIp = 1;
    m_start.GetAddress(n.Addr, sizeof(n.Addr));
    m_mask.GetAddress(n.NetMask, sizeof(n.NetMask));
    m_gateway.GetAddress(n.Gateway, sizeof(n.Gateway));
    m_dns.GetAddress(n.DNS, sizeof(n.DNS));
    // The next device gets the next usable address; blank fields count as 0, as in the address
    // just stored.
    DWORD current = 0;
    m_start.GetAddress(current);
    // The start control doubles as the running counter. The current address counts as 1, so 2 asks
    // for the one after it.
    m_start.SetAddressNumber(zenta::NthUsableAddress(current, 2));
  }
}

void CBatchNet::OnAutoIp() {
  m_automatic = m_automatic ? 0 : 1;
  UpdateControlStates();
}

void CBatchNet::OnStartAddressChanged(NMHDR*, LRESULT* result) {
  UpdateEndAddress();
  *result = 0;
}
