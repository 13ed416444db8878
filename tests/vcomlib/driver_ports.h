// The test session's driver ports: the fixture installs four "*vcomdevice" devices before the test
// program starts, which the Ports class installer numbers COM3 to COM6 (Wine's own COM1 has a DOS
// device) and the driver indexes 1 to 4.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "vcom_driver.h"

namespace testdrv {

const int kPorts = 4;
const int kFirstCom = 3;

// What the DOS name `name` leads to; empty when it is not defined.
inline std::string DosTarget(const char* name) {
  char target[300] = {};
  return QueryDosDeviceA(name, target, sizeof(target)) ? target : "";
}

inline HANDLE OpenCom(int n, DWORD flags = 0) {
  std::string path = "\\\\.\\COM" + std::to_string(n);
  return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, flags, nullptr);
}

// A synchronous private request; returns the Windows error (0 on success) and the reply's length.
inline DWORD Control(HANDLE h, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                     DWORD* returned = nullptr) {
  DWORD count = 0;
  OVERLAPPED ov = {};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD error = 0;
  if (!DeviceIoControl(h, code, in, inSize, out, outSize, &count, &ov)) {
    error = GetLastError();
    if (error == ERROR_IO_PENDING) error = GetOverlappedResult(h, &ov, &count, TRUE) ? 0 : GetLastError();
  }
  CloseHandle(ov.hEvent);
  if (returned) *returned = count;
  return error;
}

inline std::vector<BYTE> Request(DWORD port, const std::string& data) {
  std::vector<BYTE> buffer(VCOM_DATA_HEADER + data.size());
  DWORD length = (DWORD)data.size();
  memcpy(buffer.data(), &port, 4);
  memcpy(buffer.data() + 4, &length, 4);
  memcpy(buffer.data() + VCOM_DATA_HEADER, data.data(), data.size());
  return buffer;
}

inline DWORD WritePort(HANDLE management, DWORD port, const std::string& data, DWORD* written = nullptr) {
  std::vector<BYTE> buffer = Request(port, data);
  return Control(management, IOCTL_VCOM_WRITE, buffer.data(), (DWORD)buffer.size(), nullptr, 0, written);
}

// Reads what the port's COM side wrote; the reply's header stays in `header`.
inline std::string ReadPort(HANDLE management, DWORD port, DWORD room, DWORD* header = nullptr) {
  std::vector<BYTE> buffer = Request(port, std::string(room, '\0'));
  DWORD returned = 0;
  if (Control(management, IOCTL_VCOM_READ, buffer.data(), (DWORD)buffer.size(), buffer.data(),
              (DWORD)buffer.size(), &returned) != 0 || returned < VCOM_DATA_HEADER)
    return "<failed>";
  if (header) memcpy(header, buffer.data(), 8);
  return std::string(buffer.begin() + VCOM_DATA_HEADER, buffer.begin() + returned);
}

inline std::string ReadCom(HANDLE com, DWORD room) {
  std::string data(room, '\0');
  DWORD got = 0;
  if (!ReadFile(com, &data[0], room, &got, nullptr)) return "<failed>";
  data.resize(got);
  return data;
}

inline DWORD WriteCom(HANDLE com, const std::string& data) {
  DWORD put = 0;
  return WriteFile(com, data.data(), (DWORD)data.size(), &put, nullptr) ? put : 0;
}

// Sends `data` through `server` to the port of driver index `index` and returns what the COM
// side of COM `com` receives.
inline std::string Delivered(HANDLE server, DWORD index, int com, const std::string& data) {
  HANDLE h = OpenCom(com);
  if (h == INVALID_HANDLE_VALUE) return "<COM" + std::to_string(com) + " does not open>";
  std::string received = WritePort(server, index, data) == 0 ? ReadCom(h, (DWORD)data.size() + 100) : "<not sent>";
  CloseHandle(h);
  return received;
}

}  // namespace testdrv
