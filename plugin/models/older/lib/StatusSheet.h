// The status sheet of the lineage: one device's status records, re-read from a window timer
// while the sheet is open; after every successful read each page with a window shows them again.
#pragma once
#include <memory>

#include "framework/vu_property_sheet.h"
#include "zenta/records.h"

namespace older {

class CStatusSheet : public CVuPropertySheet {
  DECLARE_DYNAMIC(CStatusSheet)

 public:
  static constexpr UINT_PTR kPollTimerId = 1;

  // `periodMs`: the timer; `pollTimeoutMs`: the time-out of each poll's GetZentaStatus.
  CStatusSheet(const char* caption, CWnd* parent, UINT selectPage, int periodMs, int pollTimeoutMs);

  // One zeroed record of each kind; false when an allocation fails.
  bool AllocateRecords();
  // Reads the status for `device` (the export's first read and every poll).
  bool ReadStatus(zenta::DeviceEntry& device, int timeoutMs);
  // Takes the identifier and name of the device the poll asks for.
  void SetDevice(const zenta::DeviceEntry& entry);

  zenta::NetStatus* Net() { return m_net.get(); }
  zenta::SocketStatus* Socket() { return m_socket.get(); }
  zenta::PortStatus* Port() { return m_port.get(); }
  zenta::DeviceInfo m_deviceInfo = {};
  char m_identifier[20] = {};
  char m_name[20] = {};

  BOOL OnInitDialog() override;

 protected:
  void OnTimer(UINT_PTR id);
  void OnDestroy();

 private:
  std::unique_ptr<zenta::NetStatus> m_net;
  std::unique_ptr<zenta::SocketStatus> m_socket;
  std::unique_ptr<zenta::PortStatus> m_port;
  // What the poll hands the device library: a whole zero-filled entry holding the identifier.
  zenta::DeviceEntry m_pollEntry = {};
  int m_periodMs;
  int m_pollTimeoutMs;
  UINT_PTR m_timer = 0;

  DECLARE_MESSAGE_MAP()
};

}  // namespace older
