// The status pages of the lineage, on the polling status sheet: each shows the sheet's records
// when it opens and again after every successful poll (ShowRecords). A plug-in gives the control
// ids of its templates; a control it lacks (serial mode, DNS) has the id 0.
#pragma once
#include "OlderPage.h"
#include "framework/vu_ip_address_ctrl.h"

namespace older {

class CStatusPage : public COlderPropertyPage {
  DECLARE_DYNAMIC(CStatusPage)

 public:
  using COlderPropertyPage::COlderPropertyPage;
  BOOL OnInitDialog() override;
};

struct QueryInfoControls {
  int model, macAddress, version, name;
};

// Model, hardware address, firmware version and the device's name. Without a model text from the
// device library the page keeps what it showed.
class CQueryInfoPage : public CStatusPage {
  DECLARE_DYNAMIC(CQueryInfoPage)

 public:
  CQueryInfoPage(UINT templateId, const QueryInfoControls& controls);
  void ShowRecords() override;

  CString m_model, m_macAddress, m_version, m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The name to show; `shown` is the name the page shows now.
  virtual CString DeviceName(const zenta::SheetRecords& sheet, const CString& shown) = 0;

  const QueryInfoControls& m_ids;
};

struct QueryNetControls {
  int address, mask, gateway, dns;
};

class CQueryNetPage : public CStatusPage {
  DECLARE_DYNAMIC(CQueryNetPage)

 public:
  CQueryNetPage(UINT templateId, const QueryNetControls& controls);
  void ShowRecords() override;

  CVuIPAddressCtrl m_address, m_mask, m_gateway, m_dns;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const QueryNetControls& m_ids;
};

struct QueryComControls {
  int workMode, state, peerPort, devicePort, useBox, baud, dataBits, parity, stopBits, flow, flowState, interval,
      maxFrame, peerAddress, serialMode;
  UINT notConnected, connected;  // the strings of the two connection states
};

// The connection (work mode, state, peer only while Connected is 1, device port, use box) and the
// serial port (line parameters, flow control and its state, interval, maximum frame, serial mode).
class CQueryComPage : public CStatusPage {
  DECLARE_DYNAMIC(CQueryComPage)

 public:
  CQueryComPage(UINT templateId, const QueryComControls& controls);
  void ShowRecords() override;

  int m_workMode = -1;
  CString m_state, m_peerPort, m_devicePort, m_peerAddress;
  int m_useTick = 0;
  CString m_baud, m_dataBits, m_stopBits;
  int m_parity = -1, m_flow = -1, m_flowState = -1, m_serialMode = -1;
  CString m_interval, m_maxFrame;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const QueryComControls& m_ids;
};

}  // namespace older
