// Gorvan's pages on the older lineage's library with the control ids of resource family D: the
// server is an IP address control, there is no DNS and no serial mode, and the device's name
// lives only in "name.dat", which the information pages read and write.
#pragma once
#include "InfoPage.h"
#include "PageDeclarations.h"
#include "NetworkPages.h"
#include "SerialPortPage.h"
#include "StatusPages.h"

namespace gorvan {

// The name comes from "name.dat"; OK stores it into the names map and saves the file (the
// device has no name of its own).
class CSettingInfo : public older::CSettingInfoPage {
 public:
  explicit CSettingInfo(UINT templateId);

 protected:
  CString DeviceName(const zenta::SheetRecords& sheet, const CString& shown) override;
  void StoreName(const zenta::SheetRecords& sheet, const CString& name) override;
};

OLDER_PAGE(CSettingInfo1, CSettingInfo);
OLDER_PAGE(CSettingInfo2, CSettingInfo);

OLDER_PAGE(CSettingNet1, older::CNetworkPage);
OLDER_PAGE(CSettingNet2, older::CNetworkPage);

// The work-mode rule goes by the selected item's text: "Tcp Server" disables the server
// controls, every other mode ("UDP" included) enables them; the use box is always enabled.
class CGorvanSerialPage : public older::COlderSerialPage {
  DECLARE_DYNAMIC(CGorvanSerialPage)

 public:
  using older::COlderSerialPage::COlderSerialPage;

 protected:
  bool ServerEnabledFor(int workModeIndex) const override;
  bool UseBoxEnabledFor(int) const override { return true; }
};

OLDER_PAGE(CSettingCOM1, CGorvanSerialPage);
OLDER_PAGE(CSettingCOM2, CGorvanSerialPage);
OLDER_PAGE(CBatchCOM1, CGorvanSerialPage);
OLDER_PAGE(CBatchCOM2, CGorvanSerialPage);

OLDER_PAGE(CBatchNet1, older::CBatchNetPage);
OLDER_PAGE(CBatchNet2, older::CBatchNetPage);

// The name is read from "name.dat" again at every refresh, so a rename shows within a tick.
class CQueryInfo : public older::CQueryInfoPage {
  DECLARE_DYNAMIC(CQueryInfo)

 public:
  CQueryInfo();

 protected:
  CString DeviceName(const zenta::SheetRecords& sheet, const CString& shown) override;
};

OLDER_DYNAMIC_PAGE(CQueryNet, older::CQueryNetPage);

OLDER_DYNAMIC_PAGE(CQueryCOM, older::CQueryComPage);

}  // namespace gorvan
