// The pages of the settings sheets: device information, network, and the serial-port pages.
#pragma once
#include "classlib/classlib.h"
#include "framework/vu_ip_address_ctrl.h"
#include "ports/RecordPage.h"
#include "ports/SerialPortPage.h"

class CSettingSheet;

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

// The setting sheets' port pages find their records in the sheet.
class CSettingPortPage : public CSerialPortPage {
  DECLARE_DYNAMIC(CSettingPortPage)

 protected:
  using CSerialPortPage::CSerialPortPage;
  PortRecords FindRecords() override;
};

// Every serial parameter of one port (dialog 196). With the model's server check boxes a server
// whose address is "0.0.0.0" is shown unused; the one- and two-port models have no boxes and
// their server edits follow the work mode alone.
class CSettingCOM1 : public CSettingPortPage {
  DECLARE_DYNAMIC(CSettingCOM1)
  DECLARE_MESSAGE_MAP()

 public:
  explicit CSettingCOM1(int portIndex = 0);
  void ShowRecords() override;
  void SaveRecords() override;
  void UpdateControlStates() override;

 protected:
  const bool m_serverBoxes;
  void DoDataExchange(CDataExchange* dx) override;
  void OnUseVirtualPort();
  void OnLocalIp() { LocalAddress(m_serverBoxes); }
  void OnLocalIpMenu(UINT id) { LocalAddressMenu(id); }
  void OnAdvanced() { Advanced(); }
  void OnWorkModeSelChange() { UpdateControlStates(); }
  void OnSerialModeSelChange() { UpdateControlStates(); }
  void OnServerCheck(UINT checkBoxId);
};

// The reduced port page (dialog 18012): line parameters are fixed to 9600/8/none/1 on saving.
class CSettingCOM2 : public CSettingPortPage {
  DECLARE_DYNAMIC(CSettingCOM2)
  DECLARE_MESSAGE_MAP()

 public:
  explicit CSettingCOM2(int portIndex = 0);
  void ShowRecords() override;
  void SaveRecords() override;
  void UpdateControlStates() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnLocalIp() { LocalAddress(false); }
  void OnLocalIpMenu(UINT id) { LocalAddressMenu(id); }
  void OnAdvanced() { Advanced(); }
  void OnWorkModeSelChange() { UpdateControlStates(); }
  void OnSerialModeSelChange() { UpdateControlStates(); }
};
