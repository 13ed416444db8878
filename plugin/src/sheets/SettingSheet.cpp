/*
 * Runs the settings sheets and their two extra buttons, which move default values between the
 * device records held by the sheet and a defaults file chosen by model code. Loading fills the
 * records from the file and then has the open pages show them; saving has the pages store their
 * fields first and then writes the records out. The model profile sets the record counts and the
 * number of page broadcasts.
 */
#include "sheets/SettingSheet.h"

#include "app/PluginApp.h"
#include "defaults/DefaultsFile.h"
#include "zenta/setting_api.h"

IMPLEMENT_DYNAMIC(CSettingSheet, CVuPropertySheet)
IMPLEMENT_DYNAMIC(CPropSetting1, CSettingSheet)
IMPLEMENT_DYNAMIC(CPropSetting2, CSettingSheet)

namespace {
// These serve both as button indexes and as the index passed to the base class, which has the open
// pages show or save.
constexpr int kShow = 0, kSave = 1;
}  // namespace

CSettingSheet::CSettingSheet(const char* caption, CWnd* parent, UINT selectPage, zenta::SheetKind kind)
    : CVuPropertySheet(caption, parent, selectPage), m_kind(kind) {
  m_pages.Build(kind, *this, *this);
}

CSettingSheet::~CSettingSheet() = default;

// The result points into this sheet, so it must not outlive it; settings is null until m_records
// is set.
zenta::SheetRecords CSettingSheet::Records() {
  zenta::SheetRecords records;
  records.settings = m_records.get();
  records.deviceInfo = &m_deviceInfo;
  records.name = &m_name;
  records.identifier = &m_identifier;
  return records;
}

int CSettingSheet::OnExtraButton(int index) {
  zenta::ModelInfo modelInfo = {};
  // The model code selects the defaults file, so an unknown model returns 0 before any record or
  // page is touched.
  if (!GetZentaModelInfo(m_deviceInfo.ModelId, &modelInfo)) return 0;
  if (index == kSave) SaveDefault(modelInfo.ModelCode);
  if (index == kShow) LoadDefault(modelInfo.ModelCode);
  return GetPageCount();
}

// Rewrites the index fields from the records' positions, for profiles that ask for it. Sockets lie
// in one flat array: with 6 connections per port, port 1 connection 2 is element 8 and gets
// PortIndex 1, ConnectionIndex 2.
void CSettingSheet::RenumberPort(int port) {
  const zenta::ModelProfile& model = zenta::ThisModel();
  if (!model.renumbersIndexFields) return;
  if (Ports()) Ports()[port].PortIndex = port;
  if (!Sockets()) return;
  for (int c = 0; c < model.ConnectionsPerPort; ++c) {
    zenta::SocketSetting& s = Sockets()[port * model.ConnectionsPerPort + c];
    s.PortIndex = port;
    s.ConnectionIndex = c;
  }
}

// The network section, then each port's "COM" and "Socket" sections; the open pages show the
// records after each port or once at the end, as the profile says.
void CSettingSheet::LoadDefault(unsigned modelCode) {
  const zenta::ModelProfile& model = zenta::ThisModel();
  const zenta::DefaultsFile file(zenta::DefaultsFilePath(zenta::ThisApp().GetHostDirectory(), modelCode), model,
                                 zenta::ThisLineage().Operations().defaults);
  if (Net()) file.ReadNetwork(*Net());
  const bool perPort = model.loadDefaultRefresh == zenta::LoadDefaultRefresh::PerPort;
  for (int p = 0; p < model.PortCount; ++p) {
    RenumberPort(p);
    if (Ports()) file.ReadPort(p, Ports()[p]);
    if (Sockets())
      for (int c = 0; c < model.ConnectionsPerPort; ++c) {
        const int k = p * model.ConnectionsPerPort + c;
        file.ReadSocket(k, Sockets()[k]);
      }
    // Refreshing here shows the pages while later ports still hold their old values.
    if (perPort) CVuPropertySheet::OnExtraButton(kShow);
  }
  if (!perPort) CVuPropertySheet::OnExtraButton(kShow);
}

void CSettingSheet::SaveDefault(unsigned modelCode) {
  const zenta::ModelProfile& model = zenta::ThisModel();
  const zenta::FamilyStrings& strings = zenta::ThisLineage().Strings();
  const zenta::OperationRules rules = zenta::ThisLineage().Operations();
  CVuPropertySheet::OnExtraButton(kSave);  // every open page saves into the records first
  const zenta::DefaultsFile file(zenta::DefaultsFilePath(zenta::ThisApp().GetHostDirectory(), modelCode), model,
                                 rules.defaults);
  // Without network records the flag is not written and the failure message appears. The message
  // reflects this step alone, as the remaining sections are written after the box closes.
  const bool saved = Net() && file.SaveStaticFlag(*Net());
  MessageBox(zenta::StringOf(saved ? strings.defaultSaved : strings.defaultSaveFailed), zenta::StringOf(strings.defaultPrompt),
             MB_OK);
  file.SaveRest(Net(), Ports(), Sockets(), m_kind == zenta::SheetKind::Setting2 && rules.setting2SavesUseSocketZero);
  // Some lineages have the pages save once more after the file is written.
  for (int i = 1; i < model.saveDefaultBroadcasts; ++i) CVuPropertySheet::OnExtraButton(kSave);
}

CPropSetting1::CPropSetting1(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropSetting1(zenta::StringOf(captionId), parent, selectPage) {}

CPropSetting1::CPropSetting1(const char* caption, CWnd* parent, UINT selectPage)
    : CSettingSheet(caption, parent, selectPage, zenta::SheetKind::Setting1) {}

CPropSetting2::CPropSetting2(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropSetting2(zenta::StringOf(captionId), parent, selectPage) {}

CPropSetting2::CPropSetting2(const char* caption, CWnd* parent, UINT selectPage)
    : CSettingSheet(caption, parent, selectPage, zenta::SheetKind::Setting2) {}
