// The quick setting dialog of the lineage: the device's address and mask, or automatic
// addressing; on OK the one connection becomes a TCP client of this computer and the serial
// line gets fixed parameters. The serial mode and the index fields keep the device's values.
#pragma once
#include "OlderPage.h"
#include "classlib/classlib.h"
#include "framework/vu_ip_address_ctrl.h"
#include "device/WriteAndApply.h"

namespace older {

class CFastSetting : public CDialog {
  DECLARE_DYNAMIC(CFastSetting)

 public:
  CFastSetting();
  BOOL OnInitDialog() override;

  // Allocates the three zeroed records the dialog owns; false when that fails.
  bool AllocateRecords();
  zenta::WriteRecords Records() { return {m_net.get(), m_socket.get(), m_port.get()}; }

  int m_automatic = 0;
  CVuIPAddressCtrl m_address;
  CVuIPAddressCtrl m_mask;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  void OnAutoIp();

 private:
  void FillRecords();

  std::unique_ptr<zenta::NetSetting> m_net;
  std::unique_ptr<zenta::SocketSetting> m_socket;
  std::unique_ptr<zenta::PortSetting> m_port;
};

}  // namespace older
