// The duplicate device-port check of the operation exports, run after OK and before any write.
#pragma once
#include "profile/ModelProfile.h"
#include "zenta/records.h"

namespace zenta {

// True (after showing the model's duplicate message) when `rule` finds two equal device ports.
bool StopsOnDuplicatePort(DuplicateRule rule, const SocketSetting* sockets);
// The same with the message chosen by the caller (the batch exports' message can differ).
bool StopsOnDuplicatePort(DuplicateRule rule, const SocketSetting* sockets, DuplicateMessage message);

}  // namespace zenta
