// Faltor's pages: the information, network and serial-port pages of its two setting sheets, the
// pages of its two batch sheets and its three status pages, on the older lineage's library with
// the control ids of resource family C.
#pragma once
#include "NetworkPages.h"
#include "SerialPortPage.h"
#include "framework/vu_ip_address_ctrl.h"

namespace faltor {

// Model, hardware address and version of the device, and the name the export sends.
class CSettingInfo : public older::COlderPropertyPage {
  DECLARE_DYNAMIC(CSettingInfo)

 public:
  explicit CSettingInfo(UINT templateId);
  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_model, m_macAddress, m_version, m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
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

class CStatusPage : public older::COlderPropertyPage {
 public:
  using older::COlderPropertyPage::COlderPropertyPage;
  BOOL OnInitDialog() override;
};

class CQueryInfo : public CStatusPage {
  DECLARE_DYNAMIC(CQueryInfo)

 public:
  CQueryInfo();
  void ShowRecords() override;

  CString m_model, m_macAddress, m_version, m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CQueryNet : public CStatusPage {
  DECLARE_DYNAMIC(CQueryNet)

 public:
  CQueryNet();
  void ShowRecords() override;

  CVuIPAddressCtrl m_address, m_mask, m_gateway, m_dns;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CQueryCOM : public CStatusPage {
  DECLARE_DYNAMIC(CQueryCOM)

 public:
  CQueryCOM();
  void ShowRecords() override;

  int m_workMode = -1;
  CString m_state, m_peerPort, m_devicePort, m_peerAddress;
  int m_useTick = 0;
  CString m_baud, m_dataBits, m_stopBits;
  int m_parity = -1, m_flow = -1, m_flowState = -1, m_serialMode = -1;
  CString m_interval, m_maxFrame;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

}  // namespace faltor
