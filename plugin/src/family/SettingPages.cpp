/*
 * Shows and collects the device's identity and network settings on two pages of the settings
 * sheet. Each page reaches the sheet's shared data through Records(): ShowRecords copies it into
 * the controls and SaveRecords copies the edits back into memory. Nothing is sent to the device
 * from here.
 */
#include "family/SettingPages.h"

#include "device/DeviceRecords.h"
#include "device/VersionText.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "zenta/setting_api.h"
#include "device/TextField.h"

namespace {
// The name field has 20 bytes, which leaves one for the closing zero.
constexpr int kNameChars = 19;
constexpr int kModelTextSize = 60;

}  // namespace

// ---- CSettingInfo -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingInfo, CRecordPage)
BEGIN_MESSAGE_MAP(CSettingInfo, CRecordPage)
END_MESSAGE_MAP()

CSettingInfo::CSettingInfo() : CRecordPage(IDD_SETTING_INFO) {}

void CSettingInfo::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_INFO_MODEL, m_model);
  DDX_Text(dx, IDC_INFO_MAC, m_macAddress);
  DDX_Text(dx, IDC_INFO_VERSION, m_version);
  DDX_Text(dx, IDC_INFO_NAME, m_name);
  // Must directly follow the exchange of the name, since the check applies to the control handled
  // last.
  DDV_MaxChars(dx, m_name, kNameChars);
}

void CSettingInfo::ShowRecords() {
  const zenta::SheetRecords sheet = Records();
  // Without device information or a name field the page keeps its initial contents.
  if (!sheet.deviceInfo || !sheet.name) return;
  // A model text that cannot be read stays empty; the name and the rest are still shown, so the
  // device's stored name is never lost.
  char model[kModelTextSize] = {};
  if (!GetModelString(sheet.deviceInfo->ModelId, model, kModelTextSize)) model[0] = '\0';
  // Guarantees an end to the text even if the call filled the whole buffer.
  model[kModelTextSize - 1] = '\0';
  m_model.Format("%s", model);
  m_macAddress = zenta::TextOf(sheet.deviceInfo->MacAddress);
  m_version = zenta::FirmwareVersionText(sheet.deviceInfo->FirmwareVersion, zenta::ThisModel().version);
  m_name = zenta::TextOf(*sheet.name);
  UpdateData(FALSE);
}

void CSettingInfo::SaveRecords() {
  const zenta::SheetRecords sheet = Records();
  // Stores m_name as the last data exchange left it; no exchange is started here.
  if (sheet.name) zenta::SetText(*sheet.name, m_name);
}

// ---- CSettingNet --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingNet, CRecordPage)
BEGIN_MESSAGE_MAP(CSettingNet, CRecordPage)
  ON_BN_CLICKED(IDC_NET_AUTO_IP, &CSettingNet::OnAutoIp)
END_MESSAGE_MAP()

CSettingNet::CSettingNet() : CRecordPage(IDD_SETTING_NET) {}

void CSettingNet::DoDataExchange(CDataExchange* dx) {
  CRecordPage::DoDataExchange(dx);
  DDX_Check(dx, IDC_NET_AUTO_IP, m_automatic);
  DDX_Control(dx, IDC_NET_ADDRESS, m_address);
  DDX_Control(dx, IDC_NET_MASK, m_mask);
  DDX_Control(dx, IDC_NET_GATEWAY, m_gateway);
  DDX_Control(dx, IDC_NET_DNS, m_dns);
}

void CSettingNet::ShowRecords() {
  zenta::DeviceRecords* records = Records().settings;
  if (!records) return;
  const zenta::NetSetting& net = records->Net();
  // The box means automatic while the record's flag means static, so the value is inverted here
  // and again in SaveRecords.
  m_automatic = net.UseStaticIp == 0 ? 1 : 0;
  // Must come before the SetAddress calls, because the exchange also binds the address controls on
  // its first run.
  UpdateData(FALSE);
  m_address.SetAddress(zenta::TextOf(net.Addr));
  m_mask.SetAddress(zenta::TextOf(net.NetMask));
  m_gateway.SetAddress(zenta::TextOf(net.Gateway));
  m_dns.SetAddress(zenta::TextOf(net.DNS));
  // Comes last so that an automatic device ends up with zeros in address and mask, whatever its
  // record held.
  UpdateControlStates();
}

void CSettingNet::UpdateControlStates() {
  const BOOL manual = m_automatic ? FALSE : TRUE;
  // Only address and mask are blanked and locked; gateway and DNS can still be edited in automatic
  // mode. Switching back to manual leaves the zeros to be typed over.
  if (!manual) {
    m_address.SetAddress("0.0.0.0");
    m_mask.SetAddress("0.0.0.0");
  }
  m_address.EnableWindow(manual);
  m_mask.EnableWindow(manual);
}

void CSettingNet::SaveRecords() {
  // A failed exchange leaves the record untouched.
  if (!UpdateData(TRUE)) return;
  zenta::DeviceRecords* records = Records().settings;
  if (!records) return;
  zenta::NetSetting& net = records->Net();
  net.UseStaticIp = m_automatic ? 0 : 1;
  // In automatic mode the controls hold the zeros set by UpdateControlStates, so those replace the
  // old address and mask in the record.
  m_address.GetAddress(net.Addr, sizeof(net.Addr));
  m_mask.GetAddress(net.NetMask, sizeof(net.NetMask));
  m_gateway.GetAddress(net.Gateway, sizeof(net.Gateway));
  m_dns.GetAddress(net.DNS, sizeof(net.DNS));
}

void CSettingNet::OnAutoIp() {
  // Flips the member along with the box without a full exchange; the two stay in step because
  // ShowRecords set the box from this same member.
  m_automatic = m_automatic ? 0 : 1;
  UpdateControlStates();
}
