// The quick setting dialog: the device's address (or automatic addressing); on OK every
// connection becomes a TCP client of this computer and every serial port gets fixed line
// parameters (RS-232 too, where the lineage's rules say so).
#pragma once
#include <memory>

#include "classlib/classlib.h"
#include "device/DeviceRecords.h"
#include "framework/vu_ip_address_ctrl.h"

// Where a lineage's quick setting differs: whether ticking the box shows "0.0.0.0" in both address
// controls, and whether the serial mode becomes RS-232 (else it keeps the device's value).
struct QuickSettingRules {
  bool automaticBlanksAddresses = true;
  bool setsSerialMode = true;
};

class CFastSetting : public CDialog {
  DECLARE_DYNAMIC(CFastSetting)

 public:
  explicit CFastSetting(CWnd* parent = nullptr, QuickSettingRules rules = {});
  BOOL OnInitDialog() override;

  // Puts this computer's IPv4 address for the device at `deviceAddress` into `buffer` as dotted
  // text and returns 1; else 0 with `size` zero bytes in the buffer. The adapter of the best route
  // to the device wins, else the first adapter with an address.
  static int FindLocalAddress(char* buffer, int size, const char* deviceAddress);

  int m_automatic = 0;
  CVuIPAddressCtrl m_address;
  CVuIPAddressCtrl m_mask;
  // Set by the export before the dialog is shown; the dialog owns them.
  std::unique_ptr<zenta::DeviceRecords> m_records;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnAutoIp();

 private:
  void FillRecords();

  QuickSettingRules m_rules;

  DECLARE_MESSAGE_MAP()
};
