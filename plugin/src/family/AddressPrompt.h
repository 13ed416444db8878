// The check a dialog runs before it writes static addressing: the quick setting for its one
// device, the batch network pages for every device of the batch.
#pragma once
#include "classlib/classlib.h"
#include "framework/vu_ip_address_ctrl.h"

namespace zenta {

// Reads `address` (the device's, or the batch's start address) and `mask` and checks them for
// `devices` devices numbered on from the address. True when they may be written; otherwise
// shows the family's message, puts the focus into the control at fault and returns false. A
// page of a property sheet is brought to the front of its sheet first.
bool AcceptsStaticAddressing(CWnd& dialog, CVuIPAddressCtrl& address, CVuIPAddressCtrl& mask, int devices);

}  // namespace zenta
