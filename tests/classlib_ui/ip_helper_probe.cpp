// Prints what CIpHelper reports about this computer's interfaces, one fact a line, for the
// network-namespace scenarios of ip_helper_netns.sh.
#include <cstdio>

#include "framework/ip_helper.h"

int main() {
  DWORD interfaces = 0;
  if (GetNumberOfInterfaces(&interfaces) == NO_ERROR)
    std::printf("interfaces %lu\n", interfaces);
  else
    std::printf("interfaces failed\n");
  CIpHelper helper;
  const int count = helper.GetAdapterCount();
  std::printf("count %d\n", count);
  // The positions a local-address button offers, and one past them to show where the list ends.
  for (int pos = 0; pos <= count; ++pos) {
    PIP_ADAPTER_INFO a = helper.GetAdapter(pos);
    if (a)
      std::printf("adapter %d %s index %lu\n", pos, a->IpAddressList.IpAddress.String, a->Index);
    else
      std::printf("adapter %d none\n", pos);
  }
  PIP_ADAPTER_INFO first = helper.GetAdapter(0);
  std::printf("read once %s\n", first == helper.GetAdapter(0) ? "yes" : "no");
  std::printf("per-adapter %s\n", helper.QueryPerAdapterInfo(0) ? "yes" : (first ? "failed" : "none"));
  CIpHelper fresh;
  std::printf("past the list %s\n", fresh.GetAdapter(count + 5) ? "adapter" : "none");
  return 0;
}
