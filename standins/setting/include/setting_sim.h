// Control interface of the simulated device library Setting.dll, for tests and the demo host.
//
// Setting.dll exports two sets of functions:
//   - the nine device calls of setting_api.h under their decorated names (_GetZentaSetting@32 ...),
//     which the plug-ins import; they act on the simulated devices below;
//   - the SettingSim_* functions of this header under plain names (__cdecl), which set up the
//     devices, inject failures and read the call log. A plug-in never uses them.
// Both sets live in the same Setting.dll, so a test program and the plug-in it loads share one state
// as long as both load the same Setting.dll (the plug-in finds it in its own directory or already
// loaded in the process). Link target: setting_import (both sets).
//
// The simulated device
//   A device is found by the Identifier text of the DeviceEntry (up to its first NUL within the 20
//   bytes; only those 20 bytes are read, so a bare 20-byte identifier copy is enough). A call for an
//   identifier that no device has fails (returns 0) and writes nothing. No call ever writes into the
//   DeviceEntry.
//   Each device has a model (ModelId; the ModelCode and the model text that GetZentaModelInfo and
//   GetModelString give for that ModelId), a hardware address text, a firmware version, a name, a web
//   password, its record counts (one count per kind, used for settings and status alike) and:
//     applied  setting records: what GetZentaSetting returns;
//     pending  setting records: what SetZentaSetting wrote; they become the applied ones on
//              ApplySetting. An ApplySetting with nothing pending succeeds and changes nothing.
//     status   records: what GetZentaStatus returns (set by the test).
//   SetZentaName and SetWebPassword take effect at once.
//
// Counts and buffers
//   GetZentaSetting / GetZentaStatus fill min(*count, device count) records of each kind, write that
//   number back into *count and never touch a byte past it. A NULL count pointer means 0 records of
//   that kind. A NULL record pointer with a nonzero count, or a negative count, fails the call before
//   anything is written.
//   SetZentaSetting reads exactly count records of each kind; a count above the device's count or
//   negative fails the call (nothing is stored). Fewer records replace only the first ones.
//   GetModelString writes at most bufferSize bytes: the model text cut to bufferSize - 1 characters
//   and a NUL; bufferSize <= 0 or a NULL buffer fails. GetZentaModelInfo writes 276 bytes.
//   SetZentaName / SetWebPassword read each text up to its NUL, at most 20 bytes (the field width);
//   a stored name or password keeps at most 19 characters.
//
// The pattern
//   Every byte that a plug-in must not touch holds SettingSim_Pattern(kind, recordIndex, offset),
//   which is never zero and differs from byte to byte: in freshly added devices the untouched,
//   reserved and unread ranges of every setting and status record (NetSetting's first 4 bytes and
//   PortSetting's Reserved32 included), DeviceInfo.Unread48 and ModelInfo.Unread4. Text fields hold
//   their text, then zero bytes. SettingSim_FillPattern applies the pattern to a record of your own.
//   So a plug-in that clobbers those bytes makes the records that reach SetZentaSetting differ from
//   what GetZentaSetting gave.
//
// Failure injection
//   Uses of each call are counted from 1 since the last reset (over all devices, whether the call
//   succeeded or not). SettingSim_FailOn(call, n) makes the n-th use fail (several n may be set);
//   SettingSim_FailAlways(call, 1) makes every use fail until turned off. An injected failure returns
//   0, writes nothing and changes nothing; the log marks it Injected. One exception: an injected
//   failure of GetZentaStatus for a known device with valid arguments first fills the caller's
//   buffers and counts as a successful read would (a device lost in mid-answer), so a caller that
//   shows its buffers after a failed status read shows what it must not.
//
// The log
//   Every call of the nine is logged in order, successful or not, with its arguments. The bytes that
//   SetZentaSetting read (the net records, then the socket records, then the port records, as sent)
//   are kept with the entry and read with SettingSim_GetLogData; for GetZentaStatus the kept bytes
//   are the record passed in the DeviceEntry's place, its 64 bytes or as many of them as can be
//   read (finding the device still reads only the 20 identifier bytes). The log lives in memory only.
//
// C++ helpers at the end (namespace settingsim): FindLogEntry (the n-th logged use of a call) and
// ReadSentSettings (a logged SetZentaSetting's records, split by kind).
//
// Thread safety: all functions may be called from any thread; the state is guarded by one lock.
// Every int-returning SettingSim_* function returns 1 for success and 0 for failure unless it says
// otherwise.
#pragma once
#include <stdint.h>
#include <string.h>

#include "zenta/records.h"

// Setting.dll itself exports these through its module-definition file (plain names).
#ifdef ZENTA_SETTING_SIM_BUILD
#define SETTINGSIM_API extern "C"
#else
#define SETTINGSIM_API extern "C" __declspec(dllimport)
#endif

// The nine device calls, numbered for failure injection, delays and the log.
enum SettingSimCall {
  SettingSimCall_GetZentaSetting = 0,
  SettingSimCall_SetZentaSetting = 1,
  SettingSimCall_ApplySetting = 2,
  SettingSimCall_GetZentaStatus = 3,
  SettingSimCall_GetDeviceInfo = 4,
  SettingSimCall_GetZentaModelInfo = 5,
  SettingSimCall_GetModelString = 6,
  SettingSimCall_SetZentaName = 7,
  SettingSimCall_SetWebPassword = 8,
  SettingSimCall_Count = 9
};

// Record kinds, for the pattern.
enum SettingSimRecordKind {
  SettingSimKind_NetSetting = 0,
  SettingSimKind_SocketSetting = 1,
  SettingSimKind_PortSetting = 2,
  SettingSimKind_NetStatus = 3,
  SettingSimKind_SocketStatus = 4,
  SettingSimKind_PortStatus = 5,
  SettingSimKind_DeviceInfo = 6,
  SettingSimKind_ModelInfo = 7
};

// Which copy of a device's setting records to read or write.
enum SettingSimState { SettingSimState_Applied = 0, SettingSimState_Pending = 1 };

// Largest record count of one kind that a device may have.
#define SETTINGSIM_MAX_RECORDS 256

#pragma pack(push, 4)

// The identity of a simulated device. Texts are NUL-terminated within their fields.
struct SettingSimDevice {
  char Identifier[20];  // key; matched against DeviceEntry.Identifier
  int32_t ModelId;      // DeviceInfo.ModelId; key of the model calls
  uint32_t ModelCode;   // ModelInfo.ModelCode for this ModelId
  char ModelText[64];   // GetModelString's text for this ModelId
  char MacAddress[40];  // DeviceInfo.MacAddress
  uint32_t FirmwareVersion;
  char Name[20];         // set by SetZentaName
  char WebPassword[20];  // set by SetWebPassword
  int32_t NetCount;      // records of each kind (settings and status alike), 0..SETTINGSIM_MAX_RECORDS
  int32_t SocketCount;
  int32_t PortCount;
};

// One logged call. Fields a call does not have hold -1 (numbers) or empty texts.
struct SettingSimLogEntry {
  int32_t Call;         // SettingSimCall
  int32_t Use;          // 1-based use number of this call since the reset
  char Identifier[21];  // the identifier as read (up to 20 bytes), NUL-terminated
  int32_t ModelId;      // GetZentaModelInfo, GetModelString
  int32_t NetCount;     // counts as passed: by value (SetZentaSetting) or *count on entry
  int32_t SocketCount;  //   (GetZentaSetting, GetZentaStatus; -1 for a NULL count pointer)
  int32_t PortCount;
  int32_t BufferSize;       // GetModelString
  int32_t TimeoutMs;        // the time-out argument; -1 for the two model calls
  char Text1[21];           // SetZentaName: the name; SetWebPassword: the first text
  char Text2[21];           // SetWebPassword: the new password
  int32_t Text1Terminated;  // 1 when Text1 had its NUL within the 20-byte field, 0 when not, -1: no text
  int32_t Text2Terminated;
  int32_t DataSize;  // bytes kept for SettingSim_GetLogData (SetZentaSetting's records,
                     // GetZentaStatus's DeviceEntry), else 0
  int32_t Returned;  // the call's return value
  int32_t Injected;  // 1 when the failure was injected
};

#pragma pack(pop)

// --- State --------------------------------------------------------------------------------------

// Removes every device and model, clears the log, the use counters, the failures and the delays.
SETTINGSIM_API void __cdecl SettingSim_Reset(void);

// Fills *device with a usable four-port device: the given identifier, ModelId 1, ModelCode 0x1A,
// ModelText "Zenta-AmbrelQx", MacAddress "00-1A-2B-3C-4D-5E", FirmwareVersion 0x01020304, Name
// "Zenta", empty WebPassword, counts 1 / 24 / 4. Does not add it.
SETTINGSIM_API void __cdecl SettingSim_DefaultDevice(struct SettingSimDevice* device, const char* identifier);

// Adds a device, or replaces the device with the same identifier (its records start anew). Its
// settings start as: NetSetting UseStaticIp 1, Addr "192.168.1.200", NetMask "255.255.255.0", Gateway
// "192.168.1.1", DNS "192.168.1.1"; SocketSetting k: PortIndex k / (SocketCount / PortCount),
// ConnectionIndex the rest, WorkMode 0, LocalPort 4001 + port, PeerAddr "0.0.0.0", PeerPort 0,
// UseSocket 1; PortSetting p: PortIndex p, 9600 8 none 1, no flow control, IntervalTimeout 20,
// MaxFrameLength 1000, WorkMode 1; the status records mirror them (Connected 0). Every other byte
// holds the pattern. The model calls then answer for its ModelId with its ModelCode and ModelText
// (a later device with the same ModelId takes the model over). Fails for an empty identifier or a
// count outside 0..SETTINGSIM_MAX_RECORDS.
SETTINGSIM_API int __cdecl SettingSim_AddDevice(const struct SettingSimDevice* device);

// Changes a device's identity fields (model, address, version, name, password) and keeps its
// records. The identifier names the device; the counts must equal the device's.
SETTINGSIM_API int __cdecl SettingSim_UpdateDevice(const struct SettingSimDevice* device);

// Reads a device's identity as it is now (name and password as last set).
SETTINGSIM_API int __cdecl SettingSim_GetDevice(const char* identifier, struct SettingSimDevice* device);

SETTINGSIM_API int __cdecl SettingSim_RemoveDevice(const char* identifier);

// Declares a model without a device (what GetZentaModelInfo / GetModelString give for modelId).
SETTINGSIM_API int __cdecl SettingSim_SetModel(int32_t modelId, uint32_t modelCode, const char* modelText);

// Writes a device's setting records. Applied: replaces the applied records (and drops anything
// pending). Pending: replaces the pending records as SetZentaSetting would, without a log entry.
// Each count must equal the device's count of that kind (a NULL pointer with count 0 leaves that
// kind as it is).
SETTINGSIM_API int __cdecl SettingSim_SetSettings(const char* identifier, int state, const zenta::NetSetting* net,
                                                  int netCount, const zenta::SocketSetting* sockets, int socketCount,
                                                  const zenta::PortSetting* ports, int portCount);

// Reads a device's applied or pending setting records: at most the given counts (and the device's),
// into the caller's buffers. With nothing pending, the pending records equal the applied ones.
SETTINGSIM_API int __cdecl SettingSim_GetSettings(const char* identifier, int state, zenta::NetSetting* net,
                                                  int netCount, zenta::SocketSetting* sockets, int socketCount,
                                                  zenta::PortSetting* ports, int portCount);

// 1 when SetZentaSetting wrote records that no ApplySetting has applied yet, 0 when not, -1 for an
// unknown identifier.
SETTINGSIM_API int __cdecl SettingSim_HasPending(const char* identifier);

// Writes / reads a device's status records; counts as SettingSim_SetSettings / _GetSettings.
SETTINGSIM_API int __cdecl SettingSim_SetStatus(const char* identifier, const zenta::NetStatus* net, int netCount,
                                                const zenta::SocketStatus* sockets, int socketCount,
                                                const zenta::PortStatus* ports, int portCount);
SETTINGSIM_API int __cdecl SettingSim_GetStatus(const char* identifier, zenta::NetStatus* net, int netCount,
                                                zenta::SocketStatus* sockets, int socketCount, zenta::PortStatus* ports,
                                                int portCount);

// --- Pattern ------------------------------------------------------------------------------------

// The pattern byte at `offset` of record `recordIndex` of a kind: 0x80 | ((kind * 37 + recordIndex * 11
// + offset) & 0x7F). Never zero.
SETTINGSIM_API uint8_t __cdecl SettingSim_Pattern(int kind, int recordIndex, int offset);

// Puts the pattern into the bytes of `record` (of the given kind, index recordIndex) that a plug-in
// must not touch, leaving the named fields as they are. Fails for an unknown kind.
SETTINGSIM_API int __cdecl SettingSim_FillPattern(int kind, int recordIndex, void* record);

// --- Failures and delays ------------------------------------------------------------------------

// Makes the n-th use (1-based, counted since the reset) of a call fail. Fails for a bad call or n < 1.
SETTINGSIM_API int __cdecl SettingSim_FailOn(int call, int n);
// Makes every use of a call fail (on nonzero) or stops that (0); FailOn entries stay.
SETTINGSIM_API int __cdecl SettingSim_FailAlways(int call, int on);
// Makes every use of a call sleep delayMs before it does its work (0: no delay).
SETTINGSIM_API int __cdecl SettingSim_SetDelay(int call, int delayMs);
// Uses of a call since the reset.
SETTINGSIM_API int __cdecl SettingSim_UseCount(int call);

// --- Log ----------------------------------------------------------------------------------------

SETTINGSIM_API int __cdecl SettingSim_LogCount(void);
// Copies log entry `index` (0-based, in call order). Fails when index is out of range.
SETTINGSIM_API int __cdecl SettingSim_GetLogEntry(int index, struct SettingSimLogEntry* entry);
// Copies up to `size` bytes of the data kept with log entry `index`; returns the number copied, or
// -1 when index is out of range (or buffer is NULL with a size above 0). For SetZentaSetting:
// NetCount NetSettings, then SocketCount SocketSettings, then PortCount PortSettings, exactly as the
// call read them; for GetZentaStatus: the bytes of the record passed as its DeviceEntry.
SETTINGSIM_API int __cdecl SettingSim_GetLogData(int index, void* buffer, int size);
// Empties the log; use counters, failures and devices stay.
SETTINGSIM_API void __cdecl SettingSim_ClearLog(void);

// The call's name ("GetZentaSetting" ...), or "?" for a bad number.
SETTINGSIM_API const char* __cdecl SettingSim_CallName(int call);

// --- C++ helpers over the functions above -------------------------------------------------------
#ifdef __cplusplus
#include <vector>

namespace settingsim {

// Index of the n-th (1-based) logged use of a call, or -1 when the log holds fewer.
inline int FindLogEntry(int call, int n = 1) {
  const int count = SettingSim_LogCount();
  for (int i = 0; i < count; ++i) {
    SettingSimLogEntry e;
    if (SettingSim_GetLogEntry(i, &e) && e.Call == call && --n == 0) return i;
  }
  return -1;
}

// The records one logged SetZentaSetting sent, split by kind.
struct SentSettings {
  std::vector<zenta::NetSetting> net;
  std::vector<zenta::SocketSetting> sockets;
  std::vector<zenta::PortSetting> ports;
};

// Reads the records of log entry `index`; false when it is not a SetZentaSetting whose records
// were read (an unknown device or bad counts keep none).
inline bool ReadSentSettings(int index, SentSettings* sent) {
  SettingSimLogEntry e;
  if (!SettingSim_GetLogEntry(index, &e) || e.Call != SettingSimCall_SetZentaSetting || e.NetCount < 0 ||
      e.SocketCount < 0 || e.PortCount < 0)
    return false;
  const size_t netBytes = e.NetCount * sizeof(zenta::NetSetting);
  const size_t socketBytes = e.SocketCount * sizeof(zenta::SocketSetting);
  const size_t portBytes = e.PortCount * sizeof(zenta::PortSetting);
  if (static_cast<size_t>(e.DataSize) != netBytes + socketBytes + portBytes) return false;
  std::vector<unsigned char> data(e.DataSize);
  if (!data.empty() && SettingSim_GetLogData(index, data.data(), e.DataSize) != e.DataSize) return false;
  sent->net.resize(e.NetCount);
  sent->sockets.resize(e.SocketCount);
  sent->ports.resize(e.PortCount);
  const unsigned char* at = data.data();
  if (netBytes) memcpy(sent->net.data(), at, netBytes);
  if (socketBytes) memcpy(sent->sockets.data(), at + netBytes, socketBytes);
  if (portBytes) memcpy(sent->ports.data(), at + netBytes + socketBytes, portBytes);
  return true;
}

}  // namespace settingsim
#endif
