/*
 * Builds the settings sheets and handles their buttons for loading and saving model defaults. The
 * base sheet adds the information and network pages, then each derived constructor adds one port
 * page per port, full or reduced. Pages and defaults files both work on the sheet's records, so
 * saving defaults must first collect the pages' edits.
 */
#include "settings/SettingSheet.h"

#include "app/PluginApp.h"
#include "defaults/DefaultsFile.h"
#include "resource.h"
#include "zenta/setting_api.h"

IMPLEMENT_DYNAMIC(CSettingSheet, CVuPropertySheet)
IMPLEMENT_DYNAMIC(CPropSetting1, CSettingSheet)
IMPLEMENT_DYNAMIC(CPropSetting2, CSettingSheet)

namespace {
// The port pages of a sheet, one per port of the model.
template <typename Page>
std::vector<std::unique_ptr<CVuPropertyPage>> PortPages() {
  std::vector<std::unique_ptr<CVuPropertyPage>> pages;
  for (int p = 0; p < zenta::ThisModel().PortCount; ++p) pages.push_back(std::make_unique<Page>(p));
  return pages;
}
}  // namespace

// These two pages go in first, so port index p becomes page p + 2; port 1, for example, is page 3.
CSettingSheet::CSettingSheet(const char* caption, CWnd* parent, UINT selectPage, bool reduced)
    : CVuPropertySheet(caption, parent, selectPage), m_reduced(reduced) {
  AddPage(&m_infoPage);
  AddPage(&m_netPage);
}

CSettingSheet::~CSettingSheet() = default;

// AddPage gets a plain pointer while m_portPages keeps ownership. Moving the unique_ptr does not
// move the page, so that pointer stays valid, but it must be taken before the move.
void CSettingSheet::AddPortPages(std::vector<std::unique_ptr<CVuPropertyPage>> pages) {
  for (auto& page : pages) {
    AddPage(page.get());
    m_portPages.push_back(std::move(page));
  }
}

int CSettingSheet::OnExtraButton(int index) {
  zenta::ModelInfo modelInfo = {};
  // An unknown model has no code to choose a defaults file by, so the button does nothing.
  if (!GetZentaModelInfo(m_deviceInfo.ModelId, &modelInfo)) return 0;
  if (index == 1) SaveDefault(modelInfo.ModelCode);
  // Loading fills the records before the base class handles the button.
  if (index == 0) LoadDefault(modelInfo.ModelCode);
  return CVuPropertySheet::OnExtraButton(index);
}

void CSettingSheet::LoadDefault(unsigned modelCode) {
  zenta::DefaultsFile file(zenta::DefaultsFilePath(zenta::ThisApp().GetHostDirectory(), modelCode));
  file.LoadIntoSheet(Net(), Ports(), Sockets(), zenta::ThisModel());
}

void CSettingSheet::SaveDefault(unsigned modelCode) {
  CVuPropertySheet::OnExtraButton(1);  // every open page saves into the records first
  zenta::DefaultsFile file(zenta::DefaultsFilePath(zenta::ThisApp().GetHostDirectory(), modelCode));
  // A null Net() ends the test early and counts as a failed save.
  const bool saved = Net() && file.SaveStaticFlag(*Net());
  CString text, caption;
  text.LoadString(saved ? IDS_DEFAULT_SAVED : IDS_DEFAULT_SAVE_FAILED);
  caption.LoadString(IDS_DEFAULT_PROMPT);
  MessageBox(text, caption, MB_OK);
  file.SaveRest(Net(), Ports(), Sockets(), zenta::ThisModel(), m_reduced);
}

CPropSetting1::CPropSetting1(UINT captionId, CWnd* parent, UINT selectPage)
    : CSettingSheet("", parent, selectPage, false) {
  CString caption;
  caption.LoadString(captionId);
  SetTitle(caption);
  AddPortPages(PortPages<CSettingCOM1>());
}

CPropSetting1::CPropSetting1(const char* caption, CWnd* parent, UINT selectPage)
    : CSettingSheet(caption, parent, selectPage, false) {
  AddPortPages(PortPages<CSettingCOM1>());
}

CPropSetting2::CPropSetting2(UINT captionId, CWnd* parent, UINT selectPage)
    : CSettingSheet("", parent, selectPage, true) {
  CString caption;
  caption.LoadString(captionId);
  SetTitle(caption);
  AddPortPages(PortPages<CSettingCOM2>());
}

CPropSetting2::CPropSetting2(const char* caption, CWnd* parent, UINT selectPage)
    : CSettingSheet(caption, parent, selectPage, true) {
  AddPortPages(PortPages<CSettingCOM2>());
}
