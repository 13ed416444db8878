#include "family/StatusPages.h"

#include "device/VersionText.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "sheets/StatusSheet.h"
#include "zenta/setting_api.h"

namespace {
constexpr int kModelTextSize = 60;

CPropQuery* SheetOf(CWnd* page) {
  CWnd* parent = page->GetParent();
  if (parent && parent->IsKindOf(RUNTIME_CLASS(CPropQuery))) return static_cast<CPropQuery*>(parent);
  return nullptr;
}

template <size_t N>
CString TextOf(const char (&field)[N]) {
  return CString(field, static_cast<int>(zenta::TextLength(field)));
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
