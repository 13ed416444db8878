// Faltor's pages: the information, network and serial-port pages of its two setting sheets, the
// pages of its two batch sheets and its three status pages, on the older lineage's library with
// the control ids of resource family C.
#pragma once
#include "InfoPage.h"
#include "PageDeclarations.h"
#include "NetworkPages.h"
#include "SerialPortPage.h"
#include "StatusPages.h"
#include "framework/vu_ip_address_ctrl.h"

namespace faltor {

// The name is the entry's, which the export sends to the device after OK.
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

// Faltor's serial-port pages give the server as an IP address or a domain name of 1 to 60
// characters, checked when the server edit loses the focus.
class CFaltorSerialPage : public older::COlderSerialPage {
  DECLARE_DYNAMIC(CFaltorSerialPage)

 public:
  static constexpr int kMaxServerChars = 60;
  using older::COlderSerialPage::COlderSerialPage;

 protected:
  void OnServerKillFocus() override;

 private:
  // False when the focus leaves for OK, Cancel or outside the sheet, the sheet is closing or the
  // edit is disabled: then the text is not checked.
  bool CheckWanted() const;
};

OLDER_PAGE(CSettingCOM1, CFaltorSerialPage);
OLDER_PAGE(CSettingCOM2, CFaltorSerialPage);
OLDER_PAGE(CBatchCOM1, CFaltorSerialPage);
OLDER_PAGE(CBatchCOM2, CFaltorSerialPage);

OLDER_PAGE(CBatchNet1, older::CBatchNetPage);
// Also recomputes the end address when the end address itself is edited.
OLDER_PAGE(CBatchNet2, older::CBatchNetPage);

// ---- status pages: each shows the status records when it opens and after every poll ----

// The name is the one the host's entry carries.
class CQueryInfo : public older::CQueryInfoPage {
  DECLARE_DYNAMIC(CQueryInfo)

 public:
  CQueryInfo();

 protected:
  CString DeviceName(const zenta::SheetRecords& sheet, const CString& shown) override;
};

OLDER_DYNAMIC_PAGE(CQueryNet, older::CQueryNetPage);

OLDER_DYNAMIC_PAGE(CQueryCOM, older::CQueryComPage);

}  // namespace faltor
