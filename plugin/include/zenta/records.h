// The fixed-layout records exchanged with the host (DeviceEntry) and with the device library.
// Sizes and offsets are part of the interface with code outside this system; the static
// asserts below keep them. Bytes not named here belong to the device library and are passed
// through unchanged.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zenta {

#pragma pack(push, 1)

struct DeviceEntry {
  char Identifier[20];
  char Address[20];
  char Name[20];
  int32_t Result;
};

struct NetSetting {
  int32_t Reserved0;  // set by the device library only
  int32_t UseStaticIp;
  char Addr[20];
  char NetMask[20];
  char Gateway[20];
  char DNS[20];
  uint8_t Untouched[200];
};

struct SocketSetting {
  int32_t PortIndex;
  int32_t ConnectionIndex;
  int32_t WorkMode;
  int32_t LocalPort;
  char PeerAddr[64];
  int32_t PeerPort;
  int32_t UseSocket;
  uint8_t Untouched[200];
};

struct PortSetting {
  int32_t PortIndex;
  int32_t Baudrate;
  int32_t Databit;
  int32_t Parity;
  int32_t Stopbit;
  int32_t FlowCtrl;
  int32_t IntervalTimeout;
  int32_t MaxFrameLength;
  int32_t Reserved32;  // zeroed by the quick setting and the batch defaults only
  uint8_t Untouched36[12];
  int32_t WorkMode;  // serial mode: 1 RS-232, 2 RS-485, 3 RS-422
  uint8_t Untouched52[200];
};

struct NetStatus {
  uint8_t Unread0[4];
  char Addr[20];
  char NetMask[20];
  char Gateway[20];
  char DNS[20];
  uint8_t Unread84[200];
};

struct SocketStatus {
  uint8_t Unread0[8];
  int32_t WorkMode;
  int32_t LocalPort;
  uint8_t Unread16[68];
  int32_t UseSocket;
  int32_t Connected;  // only 1 means connected
  char ConnectedPeerAddr[20];
  int32_t ConnectedPeerPort;
  uint8_t Unread116[200];
};

struct PortStatus {
  uint8_t Unread0[4];
  int32_t Baudrate;
  int32_t Databit;
  int32_t Parity;
  int32_t Stopbit;
  int32_t FlowCtrl;
  int32_t FlowState;
  int32_t IntervalTimeout;
  int32_t MaxFrameLength;
  int32_t WorkMode;
  uint8_t Unread40[200];
};

struct DeviceInfo {
  char MacAddress[40];
  int32_t ModelId;
  uint32_t FirmwareVersion;
  uint8_t Unread48[120];
};

struct ModelInfo {
  uint32_t ModelCode;
  uint8_t Unread4[272];
};

#pragma pack(pop)

static_assert(sizeof(DeviceEntry) == 64 && offsetof(DeviceEntry, Result) == 60, "DeviceEntry layout");
static_assert(sizeof(NetSetting) == 288 && offsetof(NetSetting, Addr) == 8 && offsetof(NetSetting, DNS) == 68,
              "NetSetting layout");
static_assert(sizeof(SocketSetting) == 288 && offsetof(SocketSetting, PeerAddr) == 16 &&
                  offsetof(SocketSetting, PeerPort) == 80 && offsetof(SocketSetting, UseSocket) == 84,
              "SocketSetting layout");
static_assert(sizeof(PortSetting) == 252 && offsetof(PortSetting, Reserved32) == 32 &&
                  offsetof(PortSetting, WorkMode) == 48,
              "PortSetting layout");
static_assert(sizeof(NetStatus) == 284 && offsetof(NetStatus, Addr) == 4 && offsetof(NetStatus, DNS) == 64,
              "NetStatus layout");
static_assert(sizeof(SocketStatus) == 316 && offsetof(SocketStatus, WorkMode) == 8 &&
                  offsetof(SocketStatus, UseSocket) == 84 && offsetof(SocketStatus, Connected) == 88 &&
                  offsetof(SocketStatus, ConnectedPeerAddr) == 92 && offsetof(SocketStatus, ConnectedPeerPort) == 112,
              "SocketStatus layout");
static_assert(sizeof(PortStatus) == 240 && offsetof(PortStatus, FlowState) == 24 && offsetof(PortStatus, WorkMode) == 36,
              "PortStatus layout");
static_assert(sizeof(DeviceInfo) == 168 && offsetof(DeviceInfo, ModelId) == 40 &&
                  offsetof(DeviceInfo, FirmwareVersion) == 44,
              "DeviceInfo layout");
static_assert(sizeof(ModelInfo) == 276, "ModelInfo layout");

// Copies a text into a fixed-width field: at most width - 1 bytes and a NUL, cut between the
// characters of the system code page.
void CopyTextField(char* field, size_t width, const char* text);
template <size_t N>
void SetText(char (&field)[N], const char* text) {
  CopyTextField(field, N, text);
}
// Reads a fixed-width field up to its first NUL (never past the field).
template <size_t N>
size_t TextLength(const char (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n]) ++n;
  return n;
}

}  // namespace zenta
