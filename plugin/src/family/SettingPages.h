// The pages of the settings sheets that every lineage of a resource family shares: device
// information and network. The serial-port pages come from the lineage.
#pragma once
#include "classlib/classlib.h"
#include "framework/vu_ip_address_ctrl.h"
#include "pages/RecordPage.h"


// Model, hardware address and version of the device, and its editable name.
class CSettingInfo : public CRecordPage {
  DECLARE_DYNAMIC(CSettingInfo)
  DECLARE_MESSAGE_MAP()

 public:
  CSettingInfo();
  void ShowRecords() override;
  void SaveRecords() override;

  CString m_model;
  CString m_macAddress;
  CString m_version;
  CString m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// Automatic or static address, mask, gateway and DNS server.
class CSettingNet : public CRecordPage {
  DECLARE_DYNAMIC(CSettingNet)
  DECLARE_MESSAGE_MAP()

 public:
  CSettingNet();
  void ShowRecords() override;
  void SaveRecords() override;
  void UpdateControlStates() override;

  int m_automatic = 0;
  CVuIPAddressCtrl m_address;
  CVuIPAddressCtrl m_mask;
  CVuIPAddressCtrl m_gateway;
  CVuIPAddressCtrl m_dns;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnAutoIp();
};
