#include "OlderPage.h"

#include <climits>
#include <new>

namespace older {

IMPLEMENT_DYNAMIC(COlderPropertyPage, CVuPropertyPage)
IMPLEMENT_DYNAMIC(CRecordSheet, CVuPropertySheet)

bool CRecordSheet::AllocateRecords(int netCount) {
  if (netCount <= 0 || static_cast<size_t>(netCount) > SIZE_MAX / sizeof(zenta::NetSetting)) return false;
  std::unique_ptr<zenta::PortSetting> port(new (std::nothrow) zenta::PortSetting());
  std::unique_ptr<zenta::SocketSetting> socket(new (std::nothrow) zenta::SocketSetting());
  std::unique_ptr<zenta::NetSetting[]> net(new (std::nothrow) zenta::NetSetting[static_cast<size_t>(netCount)]());
  if (!port || !socket || !net) return false;
  m_port = std::move(port);
  m_socket = std::move(socket);
  m_net = std::move(net);
  m_netCount = netCount;
  return true;
}

}  // namespace older
