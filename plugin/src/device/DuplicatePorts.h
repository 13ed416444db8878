// Duplicate device-port checks: two serial ports must not listen on the same device port.
#pragma once
#include "profile/ModelProfile.h"
#include "zenta/records.h"

namespace zenta {

// Every pair of socket records that belong to different ports (record k is port k / perPort).
bool HasDuplicateAcrossPorts(const SocketSetting* sockets, int socketCount, int perPort);

// Only the first record of each port (the one that carries the port's device port): ports p < q
// compare records p * perPort and q * perPort.
bool HasDuplicateFirstRecords(const SocketSetting* sockets, int portCount, int perPort);

// The check of `rule` over the model's socket records (None finds nothing).
bool HasDuplicate(DuplicateRule rule, const SocketSetting* sockets, const ModelProfile& model);

}  // namespace zenta
