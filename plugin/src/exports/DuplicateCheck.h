// The duplicate device-port check of the operation exports, run after OK and before any write.
#pragma once
#include "profile/ModelProfile.h"
#include "zenta/records.h"

namespace zenta {

// True (after showing `message`) when `rule` finds two equal device ports.
bool StopsOnDuplicatePort(DuplicateRule rule, DuplicateMessage message, const SocketSetting* sockets);

}  // namespace zenta
