// The display-only pages of the status sheet that every lineage of a resource family shares:
// device information and current network parameters. The port pages come from the lineage.
#pragma once
#include "classlib/classlib.h"
#include "framework/vu_ip_address_ctrl.h"
#include "pages/RecordPage.h"

// Model, hardware address, version and name of the device.
class CQueryInfo : public CRecordPage {
  DECLARE_DYNAMIC(CQueryInfo)

 public:
  CQueryInfo();
  void ShowRecords() override;

  CString m_model;
  CString m_macAddress;
  CString m_version;
  CString m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// Address, mask, gateway and DNS server the device uses now.
class CQueryNet : public CRecordPage {
  DECLARE_DYNAMIC(CQueryNet)

 public:
  CQueryNet();
  void ShowRecords() override;

  CVuIPAddressCtrl m_address;
  CVuIPAddressCtrl m_mask;
  CVuIPAddressCtrl m_gateway;
  CVuIPAddressCtrl m_dns;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
