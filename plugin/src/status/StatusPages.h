// The display-only pages of the status sheet: device information, current network parameters,
// and per serial port the state of its connections and its current line parameters.
#pragma once
#include "classlib/classlib.h"
#include "framework/vu_ip_address_ctrl.h"
#include "ports/RecordPage.h"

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

// One serial port: work mode, the six connections' states and peers, and the line parameters.
class CQueryCOM : public CRecordPage {
  DECLARE_DYNAMIC(CQueryCOM)

 public:
  static constexpr int kConnections = 6;

  explicit CQueryCOM(int portIndex = 0);
  void ShowRecords() override;

  int m_workMode = -1;
  int m_useVirtualPort = 0;
  CString m_state[kConnections];
  CString m_peerAddress[kConnections];
  CString m_peerPort[kConnections];
  CString m_baud;
  CString m_dataBits;
  CString m_stopBits;
  int m_parity = -1;
  int m_serialMode = -1;
  int m_flow = -1;
  int m_flowState = -1;
  CString m_interval;
  CString m_maxFrame;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
