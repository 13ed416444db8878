/*
 * Fills the page's text members from the sheet's device record and shows them in one exchange,
 * then on OK hands the edited name, the only field it stores, to the derived page's StoreName.
 */
#include "InfoPage.h"

#include "PageTexts.h"
#include "device/TextField.h"

namespace older {

IMPLEMENT_DYNAMIC(CSettingInfoPage, COlderPropertyPage)

CSettingInfoPage::CSettingInfoPage(UINT templateId, const InfoControls& controls)
    : COlderPropertyPage(templateId), m_ids(controls) {}

void CSettingInfoPage::DoDataExchange(CDataExchange* dx) {
  COlderPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, m_ids.model, m_model);
  DDX_Text(dx, m_ids.macAddress, m_macAddress);
  DDX_Text(dx, m_ids.version, m_version);
  DDX_Text(dx, m_ids.name, m_name);
  DDV_MaxChars(dx, m_name, kNameChars);
}

BOOL CSettingInfoPage::OnInitDialog() {
  COlderPropertyPage::OnInitDialog();
  const zenta::SheetRecords sheet = Records();
  if (!sheet.deviceInfo) return FALSE;
  ModelText(*sheet.deviceInfo, m_model);
  m_macAddress = zenta::TextOf(sheet.deviceInfo->MacAddress);
  m_version = VersionOf(*sheet.deviceInfo);
  m_name = DeviceName(sheet, m_name);
  // The members were set after the base class ran, so this exchange is what puts them on screen.
  UpdateData(FALSE);
  return TRUE;
}

void CSettingInfoPage::OnOK() {
  const zenta::SheetRecords sheet = Records();
  if (!sheet.deviceInfo) return;
  StoreName(sheet, m_name);
  COlderPropertyPage::OnOK();
}

}  // namespace older
