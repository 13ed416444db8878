// Gorvan's pages on the older lineage's library with the control ids of resource family D: the
// server is an IP address control, there is no DNS and no serial mode, and the device's name
// lives only in "name.dat", which the information pages read and write.
#pragma once
#include "InfoPage.h"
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

// The work-mode rule goes by the selected item's text: "Tcp Server" disables the server
// controls, every other mode ("UDP" included) enables them; the use box is always enabled.
class CGorvanSerialPage : public older::CSerialPortPage {
  DECLARE_DYNAMIC(CGorvanSerialPage)

 public:
  using older::CSerialPortPage::CSerialPortPage;

 protected:
  bool ServerEnabledFor(int workModeIndex) const override;
  bool UseBoxEnabledFor(int) const override { return true; }
};

class CSettingCOM1 : public CGorvanSerialPage {
 public:
  CSettingCOM1();
};
class CSettingCOM2 : public CGorvanSerialPage {
 public:
  CSettingCOM2();
};
class CBatchCOM1 : public CGorvanSerialPage {
 public:
  CBatchCOM1();
};
class CBatchCOM2 : public CGorvanSerialPage {
 public:
  CBatchCOM2();
};

class CBatchNet1 : public older::CBatchNetPage {
 public:
  CBatchNet1();
};
class CBatchNet2 : public older::CBatchNetPage {
 public:
  CBatchNet2();
};

// The name is read from "name.dat" again at every refresh, so a rename shows within a tick.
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

}  // namespace gorvan
