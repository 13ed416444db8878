// The setting sheets of the older lineage: one device's records, its DeviceInfo and name, and the
// extra buttons Load Default (0) and Save Default (1) over the unnumbered defaults file.
#pragma once
#include "OlderPage.h"
#include "defaults/DefaultsFile.h"

namespace older {

class CSettingSheet : public CRecordSheet {
  DECLARE_DYNAMIC(CSettingSheet)

 public:
  // `useSocketAsZero`: Save Default stores "UseSocket" 0 (the reduced sheet of Setting2).
  CSettingSheet(const char* caption, CWnd* parent, UINT selectPage, zenta::DefaultsKeys keys, bool useSocketAsZero);

  zenta::DeviceInfo m_deviceInfo = {};
  char m_name[20] = {};        // the device name the information page edits
  char m_identifier[20] = {};  // the device's identifier (key of the names map)

  int OnExtraButton(int index) override;

 private:
  void LoadDefault(const zenta::DefaultsFile& file);
  void SaveDefault(const zenta::DefaultsFile& file);

  zenta::DefaultsKeys m_keys;
  bool m_useSocketAsZero;
};

}  // namespace older
