#include "NetworkPages.h"

#include <cstdint>
#include <cstring>

#include "device/BatchRecords.h"
#include "device/DeviceRecords.h"
#include "device/UsableAddresses.h"
#include "device/TextField.h"
#include "family/AddressPrompt.h"

namespace older {

namespace {
// A control that has no window yet is skipped.
void Enable(CWnd& control, BOOL enable) {
  if (control.GetSafeHwnd()) control.EnableWindow(enable);
}

// A menu or accelerator command carries a zero lp, so only a control's own click matches.
bool IsClick(WPARAM wp, LPARAM lp, int id) { return lp != 0 && HIWORD(wp) == BN_CLICKED && LOWORD(wp) == id; }
}  // namespace

// ---- CNetworkPage -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CNetworkPage, COlderPropertyPage)

CNetworkPage::CNetworkPage(UINT templateId, const NetPageControls& controls)
    : COlderPropertyPage(templateId), m_ids(controls) {}

void CNetworkPage::DoDataExchange(CDataExchange* dx) {
  COlderPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, m_ids.autoIp, m_automatic);
  DDX_Control(dx, m_ids.address, m_address);
  DDX_Control(dx, m_ids.mask, m_mask);
  DDX_Control(dx, m_ids.gateway, m_gateway);
  if (m_ids.dns) DDX_Control(dx, m_ids.dns, m_dns);
}

BOOL CNetworkPage::OnCommand(WPARAM wp, LPARAM lp) {
  if (IsClick(wp, lp, m_ids.autoIp)) {
    OnAutoIp();
    return TRUE;
  }
  return COlderPropertyPage::OnCommand(wp, lp);
}

BOOL CNetworkPage::OnInitDialog() {
  COlderPropertyPage::OnInitDialog();
  return Show() ? TRUE : FALSE;
}

// The record is looked up anew at each call, so the page keeps no pointer to it.
zenta::NetSetting* CNetworkPage::Net() const {
  const zenta::SheetRecords sheet = Records();
  return sheet.settings ? &sheet.settings->Net() : nullptr;
}

void CNetworkPage::OnOK() {
  if (!Net()) return;
  Save();
  COlderPropertyPage::OnOK();
}

void CNetworkPage::OnSheetButton(int index) {
  if (index == 0)
    Show();
  else if (index == 1)
    Save();
}

bool CNetworkPage::Show() {
  if (!Net()) return false;
  const zenta::NetSetting& net = *Net();
  // The flag has the opposite sense of the box: UseStaticIp 0 ticks it and disables address and
  // mask. Gateway and DNS are shown and stored in both modes.
  m_automatic = net.UseStaticIp == 0 ? 1 : 0;
  Enable(m_address, net.UseStaticIp != 0);
  Enable(m_mask, net.UseStaticIp != 0);
  m_address.SetAddress(zenta::TextOf(net.Addr));
  m_mask.SetAddress(zenta::TextOf(net.NetMask));
  m_gateway.SetAddress(zenta::TextOf(net.Gateway));
  if (m_ids.dns) m_dns.SetAddress(zenta::TextOf(net.DNS));
  UpdateData(FALSE);
  return true;
}

bool CNetworkPage::Save() {
  if (!UpdateData(TRUE)) return false;
  if (!Net()) return false;
  zenta::NetSetting& net = *Net();
  if (m_automatic) {
    net.UseStaticIp = 0;  // the address and mask stay as they were
  } else {
    net.UseStaticIp = 1;
    m_address.GetAddress(net.Addr, sizeof(net.Addr));
    m_mask.GetAddress(net.NetMask, sizeof(net.NetMask));
  }
  m_gateway.GetAddress(net.Gateway, sizeof(net.Gateway));
  if (m_ids.dns) m_dns.GetAddress(net.DNS, sizeof(net.DNS));
  return true;
}

void CNetworkPage::OnAutoIp() {
  // The member is toggled, not read from the box, so it must match what the box showed before the
  // click; the UpdateData(FALSE) in Show brings the two into step.
  m_automatic = m_automatic ? 0 : 1;
  Enable(m_address, !m_automatic);
  Enable(m_mask, !m_automatic);
}

// ---- CBatchNetPage ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBatchNetPage, COlderPropertyPage)

CBatchNetPage::CBatchNetPage(UINT templateId, const BatchNetControls& controls, bool endAlsoRecomputes)
    : COlderPropertyPage(templateId), m_ids(controls), m_endAlsoRecomputes(endAlsoRecomputes) {}

void CBatchNetPage::DoDataExchange(CDataExchange* dx) {
  COlderPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, m_ids.autoIp, m_automatic);
  DDX_Control(dx, m_ids.start, m_start);
  DDX_Control(dx, m_ids.end, m_end);
  DDX_Control(dx, m_ids.mask, m_mask);
  DDX_Control(dx, m_ids.gateway, m_gateway);
  if (m_ids.dns) DDX_Control(dx, m_ids.dns, m_dns);
}

BOOL CBatchNetPage::OnCommand(WPARAM wp, LPARAM lp) {
  if (IsClick(wp, lp, m_ids.autoIp)) {
    OnAutoIp();
    return TRUE;
  }
  return COlderPropertyPage::OnCommand(wp, lp);
}

BOOL CBatchNetPage::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lp);
  if (hdr && hdr->code == IPN_FIELDCHANGED &&
      (static_cast<int>(hdr->idFrom) == m_ids.start || (m_endAlsoRecomputes && static_cast<int>(hdr->idFrom) == m_ids.end))) {
    UpdateEndAddress();
    *result = 0;
    return TRUE;
  }
  return COlderPropertyPage::OnNotify(wp, lp, result);
}

BOOL CBatchNetPage::OnInitDialog() {
  COlderPropertyPage::OnInitDialog();
  UpdateEndAddress();
  return TRUE;
}

void CBatchNetPage::UpdateEndAddress() {
  zenta::BatchRecords* batch = Records().batch;
  uint32_t start = 0;
  if (!batch || !m_start.GetFilledAddress(start)) return;
  const int devices = batch->DeviceCount() > 0 ? batch->DeviceCount() : 0;
  // The start address counts as the first, so three devices from an address ending in .10 give an
  // end of .12. A negative device count is taken as 0.
  m_end.SetAddressNumber(zenta::NthUsableAddress(start, devices));
}

void CBatchNetPage::OnAutoIp() {
  m_automatic = m_automatic ? 0 : 1;
  Enable(m_start, !m_automatic);
  Enable(m_end, !m_automatic);
  Enable(m_mask, !m_automatic);
}

BOOL CBatchNetPage::OnApply() {
  zenta::BatchRecords* batch = Records().batch;
  if (batch && !m_automatic && !zenta::AcceptsStaticAddressing(*this, m_start, m_mask, batch->DeviceCount()))
    return FALSE;
  return COlderPropertyPage::OnApply();
}

// The start control serves as the running counter: each pass stores its address in one record and
// then moves it on. With three devices from .10, the records get .10, .11 and .12, and the control
// is left at .13. Mask, gateway and DNS are the same for every device.
void CBatchNetPage::OnOK() {
  UpdateData(TRUE);
  zenta::BatchRecords* batch = Records().batch;
  if (!batch || !batch->Net()) return;
  for (int i = 0; i < batch->DeviceCount(); ++i) {
    zenta::NetSetting& net = batch->Net()[i];
    if (m_automatic) {
      net.UseStaticIp = 0;
      // Unlike the single-device page, automatic addressing clears the old address and mask
      // instead of keeping them.
      memset(net.Addr, 0, sizeof(net.Addr));
      memset(net.NetMask, 0, sizeof(net.NetMask));
    } else {
      net.UseStaticIp = 1;
      m_start.GetAddress(net.Addr, sizeof(net.Addr));
      m_mask.GetAddress(net.NetMask, sizeof(net.NetMask));
    }
    m_gateway.GetAddress(net.Gateway, sizeof(net.Gateway));
    if (m_ids.dns) m_dns.GetAddress(net.DNS, sizeof(net.DNS));
    DWORD a = 0;
    if (!m_automatic) {
      // This comes after the record took its address; moving on earlier would leave the start
      // address itself unused.
      m_start.GetAddress(a);
      m_start.SetAddressNumber(zenta::NthUsableAddress(static_cast<uint32_t>(a), 2));  // on to the next usable one
    }
  }
  COlderPropertyPage::OnOK();
}

}  // namespace older
