// The pages of the batch sheets: the network page that numbers the devices' addresses from a
// start address, and the two serial-port pages (full and reduced) on the shared batch records.
#pragma once
#include "classlib/classlib.h"
#include "framework/vu_ip_address_ctrl.h"
#include "ports/RecordPage.h"
#include "ports/SerialPortPage.h"

// Start and end address, mask, gateway, DNS server, or automatic addressing for every device.
class CBatchNet : public CRecordPage {
  DECLARE_DYNAMIC(CBatchNet)
  DECLARE_MESSAGE_MAP()

 public:
  CBatchNet();
  void ShowRecords() override;
  void SaveRecords() override;
  void UpdateControlStates() override;
  // The end control := the address the last device will get (start with a blank field: unchanged).
  void UpdateEndAddress();

  int m_automatic = 0;  // never loaded from a record: the page opens with it clear
  CVuIPAddressCtrl m_dns;
  CVuIPAddressCtrl m_end;
  CVuIPAddressCtrl m_gateway;
  CVuIPAddressCtrl m_mask;
  CVuIPAddressCtrl m_start;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnAutoIp();
  void OnStartAddressChanged(NMHDR*, LRESULT* result);
};

// The batch port pages find their records in the batch sheet.
class CBatchPortPage : public CSerialPortPage {
  DECLARE_DYNAMIC(CBatchPortPage)

 protected:
  using CSerialPortPage::CSerialPortPage;
  PortRecords FindRecords() override;
  // Servers and the local-address button follow the work mode, flow control the serial mode.
  void UpdateCommonStates();
};

// Every serial parameter of one port (dialog 198); the baud rate may be typed.
class CBatchCOM1 : public CBatchPortPage {
  DECLARE_DYNAMIC(CBatchCOM1)
  DECLARE_MESSAGE_MAP()

 public:
  explicit CBatchCOM1(int portIndex = 0);
  void ShowRecords() override;
  void SaveRecords() override;
  void UpdateControlStates() override { UpdateCommonStates(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnLocalIp() { LocalAddress(false); }
  void OnLocalIpMenu(UINT id) { LocalAddressMenu(id); }
  void OnAdvanced() { Advanced(); }
  void OnWorkModeSelChange() { UpdateControlStates(); }
  void OnSerialModeSelChange() { UpdateControlStates(); }
  void OnUseVirtualPort();
};

// The reduced port page (dialog 18013): line parameters are fixed to 9600/8/none/1 on saving.
class CBatchCOM2 : public CBatchPortPage {
  DECLARE_DYNAMIC(CBatchCOM2)
  DECLARE_MESSAGE_MAP()

 public:
  explicit CBatchCOM2(int portIndex = 0);
  void ShowRecords() override;
  void SaveRecords() override;
  void UpdateControlStates() override { UpdateCommonStates(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnLocalIp() { LocalAddress(false); }
  void OnLocalIpMenu(UINT id) { LocalAddressMenu(id); }
  void OnAdvanced() { Advanced(); }
  void OnWorkModeSelChange() { UpdateControlStates(); }
  void OnSerialModeSelChange() { UpdateControlStates(); }
};
