#include "SettingSheet.h"

#include "LineageResources.h"
#include "app/PluginApp.h"
#include "defaults/DefaultsFile.h"
#include "zenta/setting_api.h"

namespace older {

IMPLEMENT_DYNAMIC(CSettingSheet, CRecordSheet)

CSettingSheet::CSettingSheet(const char* caption, CWnd* parent, UINT selectPage, DefaultsKeys keys,
                             bool useSocketAsZero)
    : CRecordSheet(caption, parent, selectPage), m_keys(keys), m_useSocketAsZero(useSocketAsZero) {}

DefaultsRecords CSettingSheet::Records() { return {Net(), Socket(), Port()}; }

int CSettingSheet::OnExtraButton(int index) {
  if (index != 0 && index != 1) return GetPageCount();
  zenta::ModelInfo modelInfo = {};
  if (!GetZentaModelInfo(m_deviceInfo.ModelId, &modelInfo)) return GetPageCount();
  OlderDefaultsFile file(zenta::DefaultsFilePath(zenta::ThisApp().GetHostDirectory(), modelInfo.ModelCode), m_keys);
  if (index == 1)
    SaveDefault(file);
  else
    LoadDefault(file);
  return GetPageCount();
}

void CSettingSheet::LoadDefault(const OlderDefaultsFile& file) {
  file.Read(Records());
  CVuPropertySheet::OnExtraButton(0);  // every open page shows the loaded records
}

void CSettingSheet::SaveDefault(const OlderDefaultsFile& file) {
  CVuPropertySheet::OnExtraButton(1);  // every open page stores into the records first
  const bool saved = Net() && file.WriteStaticFlag(*Net());
  const LineageResources& res = ThisLineage();
  CString text, caption;
  text.LoadString(saved ? res.defaultSaved : res.defaultSaveFailed);
  caption.LoadString(res.defaultPrompt);
  MessageBox(text, caption, MB_OK);
  file.WriteRest(Records(), m_useSocketAsZero);
}

}  // namespace older
