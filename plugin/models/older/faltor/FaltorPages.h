// Faltor's pages: the information, network and serial-port pages of its two setting sheets, the
// pages of its two batch sheets and its three status pages, on the older lineage's library with
// the control ids of resource family C.
#pragma once
#include "InfoPage.h"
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
  CString DeviceName(older::CSettingSheet& sheet, const CString& shown) override;
  void StoreName(older::CSettingSheet& sheet, const CString& name) override;
};

class CSettingInfo1 : public CSettingInfo {
 public:
  CSettingInfo1();
};
class CSettingInfo2 : public CSettingInfo {
 public:
  CSettingInfo2();
};

class CSettingNet1 : public older::CNetworkPage {
 public:
  CSettingNet1();
};
class CSettingNet2 : public older::CNetworkPage {
 public:
  CSettingNet2();
};

// Faltor's serial-port pages give the server as an IP address or a domain name of 1 to 60
// characters, checked when the server edit loses the focus.
class CFaltorSerialPage : public older::CSerialPortPage {
  DECLARE_DYNAMIC(CFaltorSerialPage)

 public:
  static constexpr int kMaxServerChars = 60;
  using older::CSerialPortPage::CSerialPortPage;

 protected:
  void OnServerKillFocus() override;

 private:
  // False when the focus leaves for OK, Cancel or outside the sheet, the sheet is closing or the
  // edit is disabled: then the text is not checked.
  bool CheckWanted() const;
};

class CSettingCOM1 : public CFaltorSerialPage {
 public:
  CSettingCOM1();
};
class CSettingCOM2 : public CFaltorSerialPage {
 public:
  CSettingCOM2();
};
class CBatchCOM1 : public CFaltorSerialPage {
 public:
  CBatchCOM1();
};
class CBatchCOM2 : public CFaltorSerialPage {
 public:
  CBatchCOM2();
};

class CBatchNet1 : public older::CBatchNetPage {
 public:
  CBatchNet1();
};
// Also recomputes the end address when the end address itself is edited.
class CBatchNet2 : public older::CBatchNetPage {
 public:
  CBatchNet2();
};

// ---- status pages: each shows the status records when it opens and after every poll ----

// The name is the one the host's entry carries.
class CQueryInfo : public older::CQueryInfoPage {
  DECLARE_DYNAMIC(CQueryInfo)

 public:
  CQueryInfo();

 protected:
  CString DeviceName(older::CStatusSheet& sheet, const CString& shown) override;
};

class CQueryNet : public older::CQueryNetPage {
  DECLARE_DYNAMIC(CQueryNet)

 public:
  CQueryNet();
};

class CQueryCOM : public older::CQueryComPage {
  DECLARE_DYNAMIC(CQueryCOM)

 public:
  CQueryCOM();
};

}  // namespace faltor
