// The information page of the lineage's setting sheets: the device's model, hardware address
// and firmware version, and an edit of its name (at most 19 characters). Where the name comes
// from and where OK puts it is the plug-in's: the entry's name sent to the device, or the names
// file alone.
#pragma once
#include "OlderPage.h"

namespace older {

struct InfoControls {
  int model, macAddress, version, name;
};

class CSettingInfoPage : public COlderPropertyPage {
  DECLARE_DYNAMIC(CSettingInfoPage)

 public:
  static constexpr int kNameChars = 19;

  CSettingInfoPage(UINT templateId, const InfoControls& controls);
  // Shows everything, the name included, even without a model text, so OK never loses the name.
  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_model, m_macAddress, m_version, m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The name to show when the page opens; `shown` is what it shows now.
  virtual CString DeviceName(const zenta::SheetRecords& sheet, const CString& shown) = 0;
  // OK: keeps the edited name (the class library has moved it into m_name).
  virtual void StoreName(const zenta::SheetRecords& sheet, const CString& name) = 0;

  const InfoControls& m_ids;
};

}  // namespace older
