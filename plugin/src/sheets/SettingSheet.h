// The settings sheets of Setting1 (CPropSetting1, every serial parameter) and Setting2
// (CPropSetting2, fixed line parameters): the device's records and identity, the pages the
// lineage supplies, and the Load Default / Save Default buttons.
#pragma once
#include <memory>

#include "device/DeviceRecords.h"
#include "framework/vu_property_sheet.h"
#include "pages/SheetRecords.h"
#include "sheets/SheetPages.h"

class CSettingSheet : public CVuPropertySheet, public zenta::RecordSheet {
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

  zenta::SheetRecords Records() override;

  // 0 Load Default, 1 Save Default; other indexes do nothing.
  int OnExtraButton(int index) override;

 protected:
  CSettingSheet(const char* caption, CWnd* parent, UINT selectPage, zenta::SheetKind kind);

 private:
  void LoadDefault(unsigned modelCode);
  void SaveDefault(unsigned modelCode);
  void RenumberPort(int port);

  zenta::SheetKind m_kind;
  zenta::SheetPages m_pages;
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
