// Calls InitDevice as a program that ships the driver package beside itself would, and exits with
// the management port's COM number (0 for none), or 1000 + the error InitDevice returned.
// "probe enumerate": EnumationComNumber (create) with the reboot flag preset to 1; exits with
// result * 10 + flag.
#include <cstdio>
#include <cstring>

#include "nimbrel.h"
#include "synchronous_reenumeration.h"

int main(int argc, char** argv) {
  // The library meets a new device's port when its re-enumeration returns, as on Windows.
  const testdev::SynchronousReenumeration reenumeration(GetModuleHandleA("Nimbrel.dll"));
  if (!reenumeration.Installed()) return -2;
  int reboot = 0;
  if (argc > 1 && !strcmp(argv[1], "enumerate")) {
    reboot = 1;
    int result = EnumationComNumber(1, &reboot);
    printf("EnumationComNumber %d, restart %d\n", result, reboot);
    return result * 10 + reboot;
  }
  int result = InitDevice(&reboot);
  printf("InitDevice %d, management port COM%d, restart %d\n", result, GetManageComNumber(), reboot);
  return result ? 1000 + result : GetManageComNumber();
}
