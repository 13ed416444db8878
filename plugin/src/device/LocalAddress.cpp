#include "device/LocalAddress.h"

#include <cstring>

#include "framework/ip_helper.h"

namespace zenta {

namespace {
constexpr int kMinAddressBuffer = 16;  // "255.255.255.255" and its NUL
const char kNoAddress[] = "0.0.0.0";

// The text as an IPv4 address in network byte order; 0.0.0.0 for a text that is no address.
IPAddr AddressOf(const char* text) {
  if (!text) return 0;
  const unsigned long address = inet_addr(text);
  // inet_addr gives INADDR_NONE both for a malformed text and for the broadcast address itself.
  if (address == INADDR_NONE && strcmp(text, "255.255.255.255") != 0) return 0;
  return address;
}

const char* FirstAddress(PIP_ADAPTER_INFO adapter) { return adapter->IpAddressList.IpAddress.String; }

bool HasAddress(PIP_ADAPTER_INFO adapter) { return adapter && strcmp(FirstAddress(adapter), kNoAddress) != 0; }
}  // namespace

int FindLocalAddress(char* buffer, int size, const char* deviceAddress) {
  if (!buffer || size <= 0) return 0;
  memset(buffer, 0, static_cast<size_t>(size));
  if (size < kMinAddressBuffer) return 0;
  CIpHelper adapters;
  adapters.RefreshAdapters();
  DWORD routeInterface = 0;
  if (GetBestInterface(AddressOf(deviceAddress), &routeInterface) == NO_ERROR) {
    for (int i = 0; i < adapters.GetAdapterCount(); ++i) {
      PIP_ADAPTER_INFO adapter = adapters.GetAdapter(i);
      if (HasAddress(adapter) && adapter->Index == routeInterface) {
        strncpy(buffer, FirstAddress(adapter), static_cast<size_t>(size) - 1);
        return 1;
      }
    }
  }
  for (int i = 0; i < adapters.GetAdapterCount(); ++i) {
    PIP_ADAPTER_INFO adapter = adapters.GetAdapter(i);
    if (HasAddress(adapter)) {
      strncpy(buffer, FirstAddress(adapter), static_cast<size_t>(size) - 1);
      return 1;
    }
  }
  return 0;
}

}  // namespace zenta
