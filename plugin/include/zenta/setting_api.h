// The outside device library `Setting`: standard calling convention, bound at load time by the
// decorated names (_GetZentaSetting@32 ...). Every call returns nonzero on success.
#pragma once
#include "zenta/records.h"

#ifdef ZENTA_SETTING_BUILD
// Defined only while the library itself is built; every other includer takes the import branch
// below.
#define ZENTA_SETTING_API extern "C" __declspec(dllexport)
#else
#define ZENTA_SETTING_API extern "C" __declspec(dllimport)
#endif

// On 32-bit x86 the number in the decorated name is the bytes of arguments: eight of 4 bytes give
// @32. Adding or removing a parameter changes the name, and a program bound to the old one no
// longer loads.
ZENTA_SETTING_API int __stdcall GetZentaSetting(zenta::DeviceEntry* device, zenta::NetSetting* net, int* netCount,
                                                zenta::SocketSetting* sockets, int* socketCount,
                                                zenta::PortSetting* ports, int* portCount, int timeoutMs);
// The counts go by value here, by pointer in GetZentaSetting. Record bytes that records.h leaves
// unnamed should go back as they were read.
ZENTA_SETTING_API int __stdcall SetZentaSetting(zenta::DeviceEntry* device, zenta::NetSetting* net, int netCount,
                                                zenta::SocketSetting* sockets, int socketCount,
                                                zenta::PortSetting* ports, int portCount, int timeoutMs);
ZENTA_SETTING_API int __stdcall ApplySetting(zenta::DeviceEntry* device, int timeoutMs);
// Shaped like GetZentaSetting, but the records differ in size and layout: PortStatus has 240
// bytes, PortSetting 252.
ZENTA_SETTING_API int __stdcall GetZentaStatus(zenta::DeviceEntry* device, zenta::NetStatus* net, int* netCount,
                                               zenta::SocketStatus* sockets, int* socketCount,
                                               zenta::PortStatus* ports, int* portCount, int timeoutMs);
ZENTA_SETTING_API int __stdcall GetDeviceInfo(zenta::DeviceEntry* device, zenta::DeviceInfo* info, int timeoutMs);
// Takes a model number instead of a DeviceEntry, and no timeout.
ZENTA_SETTING_API int __stdcall GetZentaModelInfo(int modelId, zenta::ModelInfo* info);
// The caller owns the buffer and states its size.
ZENTA_SETTING_API int __stdcall GetModelString(int modelId, char* buffer, int bufferSize);
ZENTA_SETTING_API int __stdcall SetZentaName(zenta::DeviceEntry* device, const char* name, int timeoutMs);
ZENTA_SETTING_API int __stdcall SetWebPassword(zenta::DeviceEntry* device, const char* first, const char* password,
                                               int timeoutMs);
