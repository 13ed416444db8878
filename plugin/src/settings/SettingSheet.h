// The settings sheets of Setting1 (CPropSetting1, every serial parameter) and Setting2
// (CPropSetting2, fixed line parameters): the device's records and identity, the information,
// network and port pages, and the Load Default / Save Default buttons.
#pragma once
#include <memory>
#include <vector>

#include "device/DeviceRecords.h"
#include "framework/vu_property_sheet.h"
#include "settings/SettingPages.h"

class CSettingSheet : public CVuPropertySheet {
  DECLARE_DYNAMIC(CSettingSheet)

 public:
  ~CSettingSheet() override;

  // Filled by the export before the sheet is shown; the sheet owns the records.
  zenta::DeviceInfo m_deviceInfo = {};
  std::unique_ptr<zenta::DeviceRecords> m_records;
  char m_identifier[20] = {};
  char m_name[20] = {};

  zenta::NetSetting* Net() { return m_records ? &m_records->Net() : nullptr; }
  zenta::SocketSetting* Sockets() { return m_records ? m_records->Sockets() : nullptr; }
  zenta::PortSetting* Ports() { return m_records ? m_records->Ports() : nullptr; }

  // 0 Load Default, 1 Save Default; then every open page shows or saves.
  int OnExtraButton(int index) override;

 protected:
  // `reduced`: CPropSetting2 (its Save Default stores "UseSocket" 0 for every connection).
  CSettingSheet(const char* caption, CWnd* parent, UINT selectPage, bool reduced);
  void AddPortPages(std::vector<std::unique_ptr<CVuPropertyPage>> pages);

 private:
  void LoadDefault(unsigned modelCode);
  void SaveDefault(unsigned modelCode);

  bool m_reduced;
  CSettingInfo m_infoPage;
  CSettingNet m_netPage;
  std::vector<std::unique_ptr<CVuPropertyPage>> m_portPages;
};

class CPropSetting1 : public CSettingSheet {
  DECLARE_DYNAMIC(CPropSetting1)

 public:
  CPropSetting1(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  CPropSetting1(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};

class CPropSetting2 : public CSettingSheet {
  DECLARE_DYNAMIC(CPropSetting2)

 public:
  CPropSetting2(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  CPropSetting2(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};
