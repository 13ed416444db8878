/*
 * Serves the setting sheet's two extra buttons by moving one device's records between the sheet
 * and the defaults file of its model. OnExtraButton finds the file from the host directory and the
 * model code, then calls LoadDefault or SaveDefault. Both also pass the button on to the open
 * pages, and the order matters: loading reads the file before the pages show the records, saving
 * lets the pages store before the file is written.
 */
#include "SettingSheet.h"

#include "LineageResources.h"
#include "app/PluginApp.h"
#include "defaults/DefaultsFile.h"
#include "zenta/setting_api.h"

namespace older {

IMPLEMENT_DYNAMIC(CSettingSheet, CRecordSheet)

CSettingSheet::CSettingSheet(const char* caption, CWnd* parent, UINT selectPage, zenta::DefaultsKeys keys,
                             bool useSocketAsZero)
    : CRecordSheet(caption, parent, selectPage), m_keys(keys), m_useSocketAsZero(useSocketAsZero) {}

int CSettingSheet::OnExtraButton(int index) {
  // Other indexes, and a model id the lookup does not know, leave records and file untouched; the
  // page count is returned on these paths too.
  if (index != 0 && index != 1) return GetPageCount();
  zenta::ModelInfo modelInfo = {};
  if (!GetZentaModelInfo(m_deviceInfo.ModelId, &modelInfo)) return GetPageCount();
  const zenta::DefaultsFile file(zenta::DefaultsFilePath(zenta::ThisApp().GetHostDirectory(), modelInfo.ModelCode),
                                 zenta::ThisModel(), m_keys);
  if (index == 1)
    SaveDefault(file);
  else
    LoadDefault(file);
  return GetPageCount();
}

// The one port's and the one connection's unnumbered sections; index fields are not touched.
void CSettingSheet::LoadDefault(const zenta::DefaultsFile& file) {
  if (Net()) file.ReadNetwork(*Net());
  if (Port()) file.ReadPort(0, *Port());
  if (Socket()) file.ReadSocket(0, *Socket());
  CVuPropertySheet::OnExtraButton(0);  // every open page shows the loaded records
}

void CSettingSheet::SaveDefault(const zenta::DefaultsFile& file) {
  CVuPropertySheet::OnExtraButton(1);  // every open page stores into the records first
  const bool saved = Net() && file.SaveStaticFlag(*Net());
  const LineageResources& res = ThisLineage();
  CString text, caption;
  text.LoadString(saved ? res.defaultSaved : res.defaultSaveFailed);
  caption.LoadString(res.defaultPrompt);
  MessageBox(text, caption, MB_OK);
  file.SaveRest(Net(), Port(), Socket(), m_useSocketAsZero);
}

}  // namespace older
