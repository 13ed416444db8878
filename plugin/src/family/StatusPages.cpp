/*
 * Fills two display pages from the records of the sheet that built them. Each ShowRecords returns
 * with its page unchanged if the records are missing, and otherwise turns the fields into text.
 * The information page passes that text through CString members, which UpdateData(FALSE) copies to
 * the controls, while the network page sets its address controls directly.
 */
#include "family/StatusPages.h"

#include "device/VersionText.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "device/StatusRecords.h"
#include "device/TextField.h"
#include "zenta/setting_api.h"

namespace {
constexpr int kModelTextSize = 60;

using zenta::TextOf;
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
  const zenta::SheetRecords sheet = Records();
  if (!sheet.deviceInfo || !sheet.name) return;
  char model[kModelTextSize] = {};
  // A failed model lookup leaves the whole page as it was, not just the model, since the members
  // are assigned only after it.
  if (!GetModelString(sheet.deviceInfo->ModelId, model, kModelTextSize)) return;
  // Ends the text inside the buffer even if the lookup filled all 60 bytes, so at most 59
  // characters are shown.
  model[kModelTextSize - 1] = '\0';
  m_model = model;
  m_macAddress = TextOf(sheet.deviceInfo->MacAddress);
  m_version = zenta::FirmwareVersionText(sheet.deviceInfo->FirmwareVersion, zenta::ThisModel().version);
  m_name = TextOf(*sheet.name);
  UpdateData(FALSE);
}

// ---- CQueryNet ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQueryNet, CRecordPage)

CQueryNet::CQueryNet() : CRecordPage(IDD_QUERY_NET) {}

void CQueryNet::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  // DDX_Control ties a member to its control and carries no value; ShowRecords supplies the
  // addresses.
  DDX_Control(dx, IDC_QNET_ADDRESS, m_address);
  DDX_Control(dx, IDC_QNET_MASK, m_mask);
  DDX_Control(dx, IDC_QNET_GATEWAY, m_gateway);
  DDX_Control(dx, IDC_QNET_DNS, m_dns);
}

void CQueryNet::ShowRecords() {
  const zenta::StatusRecords* records = Records().status;
  if (!records) return;
  const zenta::NetStatus& net = *records->Net();
  m_address.SetAddress(TextOf(net.Addr));
  m_mask.SetAddress(TextOf(net.NetMask));
  m_gateway.SetAddress(TextOf(net.Gateway));
  m_dns.SetAddress(TextOf(net.DNS));
  UpdateData(FALSE);
}
