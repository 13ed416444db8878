/*
 * Compares the device ports of socket records pair by pair and stops at the first match. The rule
 * picks which records are compared; the position of a record alone tells its serial port, so the
 * stored index fields play no part.
 */
#include "device/DuplicatePorts.h"

namespace zenta {

bool HasDuplicateAcrossPorts(const SocketSetting* sockets, int socketCount, int perPort) {
  // Written as i + 1 < socketCount, so zero or one record gives no pair.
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

bool HasDuplicate(DuplicateRule rule, const SocketSetting* sockets, const ModelProfile& model) {
  if (!sockets) return false;
  switch (rule) {
    case DuplicateRule::None:
      return false;
    case DuplicateRule::SocketPairsOfDifferentPorts:
      return HasDuplicateAcrossPorts(sockets, model.SocketCount, model.ConnectionsPerPort);
    case DuplicateRule::FirstRecordsOfPorts:
      return HasDuplicateFirstRecords(sockets, model.PortCount, model.ConnectionsPerPort);
    case DuplicateRule::EveryPairOfRecords:
      // With one record per port, each record counts as its own port, so two connections of the
      // same port also clash.
      return HasDuplicateAcrossPorts(sockets, model.SocketCount, 1);
    case DuplicateRule::Port0AgainstPort1:
      // The port count is tested first because a single-port model has no record at index
      // ConnectionsPerPort.
      return model.PortCount > 1 && sockets[0].LocalPort == sockets[model.ConnectionsPerPort].LocalPort;
  }
  return false;
}

}  // namespace zenta
