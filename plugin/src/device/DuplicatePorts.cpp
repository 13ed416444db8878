#include "device/DuplicatePorts.h"

namespace zenta {

bool HasDuplicateAcrossPorts(const SocketSetting* sockets, int socketCount, int perPort) {
  for (int i = 0; i + 1 < socketCount; ++i)
    for (int j = i + 1; j < socketCount; ++j)
      if (i / perPort != j / perPort && sockets[i].LocalPort == sockets[j].LocalPort) return true;
  return false;
}

bool HasDuplicateFirstRecords(const SocketSetting* sockets, int portCount, int perPort) {
  for (int p = 0; p + 1 < portCount; ++p)
    for (int q = p + 1; q < portCount; ++q)
      if (sockets[p * perPort].LocalPort == sockets[q * perPort].LocalPort) return true;
  return false;
}

}  // namespace zenta
