/*
 * Lists the Ports-class devices, reads their text properties through the setup API and prints the
 * last error.
 */
#include "ports_class.h"

#include <cstdio>

// {4D36E978-E325-11CE-BFC1-08002BE10318}
const GUID kPortsClassGuid = {0x4D36E978, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

BOOL ReadDeviceText(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, char* buffer, DWORD size) {
  if (!buffer || size == 0) return FALSE;
  // Zero-filled first and read with size - 1, so the last byte stays NUL whatever length arrives.
  ZeroMemory(buffer, size);
  return SetupDiGetDeviceRegistryPropertyA(set, device, property, NULL, (BYTE*)buffer, size - 1, NULL);
}

PortsClassDevices::PortsClassDevices() : set_(SetupDiGetClassDevsA(&kPortsClassGuid, NULL, NULL, 0)) {}

void PortsClassDevices::ReportLastError() {
  printf("GetLastError : %u \n", (unsigned)GetLastError());
  fflush(stdout);
}
