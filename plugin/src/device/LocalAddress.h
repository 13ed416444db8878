// This computer's IPv4 address for a device, as the quick settings put it into the connections.
#pragma once

namespace zenta {

// Puts this computer's IPv4 address for the device at `deviceAddress` into `buffer` as dotted
// text and returns 1; else 0 with `size` zero bytes in the buffer. The adapter of the best route
// to the device wins, else the first adapter with an address.
int FindLocalAddress(char* buffer, int size, const char* deviceAddress);

}  // namespace zenta
