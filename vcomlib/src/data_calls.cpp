// The data, event and parameter calls: private I/O controls of the virtual serial port driver,
// sent on the management port opened by InitDevice.
#include <windows.h>

#include <cstring>
#include <vector>

#include "handle_owners.h"
#include "management.h"
#include "nimbrel.h"
#include "osversion.h"
#include "vcom_driver.h"

namespace {

const DWORD kDataHeader = 8;  // port number, length
// Largest length whose request (length + header) still fits a 32-bit size.
const unsigned long kMaxDataLength = 0xFFFFFFFFu - kDataHeader;

// An overlapped record with its own manual-reset event, closed with the record. Without its
// event a request must not be sent: its completion could not be awaited, and the driver would
// fill the buffer after the call had freed it.
class OverlappedRequest {
 public:
  OverlappedRequest() : event_(CreateEventA(NULL, TRUE, FALSE, NULL)), createError_(0) {
    if (!event_) {
      createError_ = GetLastError();
      if (!createError_) createError_ = ERROR_NOT_ENOUGH_MEMORY;
    }
    ZeroMemory(&overlapped_, sizeof(overlapped_));
    overlapped_.hEvent = event_.Get();
  }
  // 0 when the event exists, else the error of its creation.
  DWORD CreateError() const { return createError_; }
  OVERLAPPED* Get() { return &overlapped_; }
  // Waits for the request's completion; 0 and the count, or the completion's error. The wait is
  // on the event itself: Wine's waiting GetOverlappedResult fails at once on a driver's pending
  // request.
  DWORD Complete(DWORD* count) {
    if (WaitForSingleObject(overlapped_.hEvent, INFINITE) == WAIT_FAILED) return GetLastError();
    return GetOverlappedResult(ManagementHandle, &overlapped_, count, FALSE) ? 0 : GetLastError();
  }

 private:
  OverlappedRequest(const OverlappedRequest&);
  OverlappedRequest& operator=(const OverlappedRequest&);
  OwnedHandle event_;
  OVERLAPPED overlapped_;
  DWORD createError_;
};

// A request buffer: header (port, length) and room for `length` data bytes. Empty when it
// cannot be allocated.
bool MakeDataRequest(std::vector<unsigned char>& buffer, unsigned long port, unsigned long length) {
  try {
    buffer.assign(length + kDataHeader, 0);
  } catch (...) {
    return false;
  }
  memcpy(&buffer[0], &port, 4);
  memcpy(&buffer[4], &length, 4);
  return true;
}

bool BadDataArguments(unsigned long* length, unsigned char* data) {
  return !length || *length > kMaxDataLength || (!data && *length != 0);
}

// A request the driver completes at once (no overlapped record); 0 or the Windows error.
int SendNow(DWORD code, void* in, DWORD inSize, void* out, DWORD outSize) {
  DWORD returned = 0;
  return DeviceIoControl(ManagementHandle, code, in, inSize, out, outSize, &returned, NULL) ? 0 : (int)GetLastError();
}

// A data request on the management port, overlapped on `request`; 0 and the count, or the
// error. A request the driver keeps pending is awaited on both families: until it completes, the
// driver owns the buffer and the overlapped record. The NT family collects the completion of a
// request that succeeded at once too; Windows 9x reports its count with the call.
DWORD Send(OverlappedRequest& request, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize, DWORD* count) {
  if (DeviceIoControl(ManagementHandle, code, in, inSize, out, outSize, count, request.Get()))
    return IsWindows9x() ? 0 : request.Complete(count);
  DWORD error = GetLastError();
  return error == ERROR_IO_PENDING ? request.Complete(count) : error;
}

int SendEventRequest(DWORD code, unsigned long port, void* handle) {
  unsigned long request[2] = {port, (unsigned long)(ULONG_PTR)handle};
  return SendNow(code, request, sizeof(request), NULL, 0);
}

// The ring-0 handle of an event, which the Windows 9x driver signals; null (and the last error
// set) when Kernel32, loaded in every process, has no OpenVxDHandle or it fails.
void* GetVxdEventHandle(void* event) {
  typedef HANDLE(WINAPI * OpenVxDHandleFn)(HANDLE);
  OpenVxDHandleFn open = (OpenVxDHandleFn)(void*)GetProcAddress(GetModuleHandleA("Kernel32.dll"), "OpenVxDHandle");
  if (!open) return NULL;
  HANDLE ring0 = open(event);
  if (!ring0 && !GetLastError()) SetLastError(ERROR_INVALID_HANDLE);
  return ring0;
}

// The Windows 9x driver needs the event's ring-0 handle: without one the registration is not
// sent, since the driver would keep a handle of 0 and never signal the caller's event.
int SendRegistration(DWORD code, unsigned long port, void* event) {
  if (!IsWindows9x()) return SendEventRequest(code, port, event);
  void* ring0 = GetVxdEventHandle(event);
  if (!ring0) return (int)GetLastError();
  return SendEventRequest(code, port, ring0);
}

int SendBlock(DWORD code, void* block, DWORD size) { return SendNow(code, block, size, block, size); }

}  // namespace

extern "C" unsigned long WriteToCom(unsigned long port, unsigned long* length, unsigned char* data) {
  if (BadDataArguments(length, data)) return ERROR_INVALID_PARAMETER;
  OverlappedRequest request;
  if (request.CreateError()) {
    *length = 0;
    return request.CreateError();
  }
  std::vector<unsigned char> buffer;
  if (!MakeDataRequest(buffer, port, *length)) return ERROR_OUTOFMEMORY;
  if (*length) memcpy(&buffer[kDataHeader], data, *length);
  DWORD count = 0;
  DWORD error = Send(request, IOCTL_VCOM_WRITE, &buffer[0], (DWORD)buffer.size(), NULL, 0, &count);
  *length = error ? 0 : count;
  return error;
}

extern "C" int ReadFromCom(unsigned long port, unsigned long* length, unsigned char* data) {
  if (BadDataArguments(length, data)) return ERROR_INVALID_PARAMETER;
  OverlappedRequest request;
  if (request.CreateError()) {
    *length = 0;
    return (int)request.CreateError();
  }
  std::vector<unsigned char> buffer;
  if (!MakeDataRequest(buffer, port, *length)) return ERROR_OUTOFMEMORY;
  DWORD count = 0;
  DWORD size = (DWORD)buffer.size();
  DWORD error = Send(request, IOCTL_VCOM_READ, &buffer[0], size, &buffer[0], size, &count);
  if (error) {
    *length = 0;
    return (int)error;
  }
  // The Windows 9x driver reports the data bytes alone, the NT family's the header too.
  DWORD received = IsWindows9x() ? count : (count > kDataHeader ? count - kDataHeader : 0);
  if (received > *length) received = *length;
  if (received) memcpy(data, &buffer[kDataHeader], received);
  *length = received;
  return 0;
}

extern "C" int RegEvent(unsigned long port, void* event) { return SendRegistration(IOCTL_VCOM_REG_EVENT, port, event); }

extern "C" int UnRegEvent(unsigned long port) { return SendEventRequest(IOCTL_VCOM_UNREG_EVENT, port, NULL); }

extern "C" int RegSetEvent(unsigned long port, void* event) {
  return SendRegistration(IOCTL_VCOM_REG_SET_EVENT, port, event);
}

extern "C" int UnRegSetEvent(unsigned long port, void* event) {
  return SendEventRequest(IOCTL_VCOM_UNREG_SET_EVENT, port, event);
}

// The driver returns the count in the reply's second word; the library stores it.
extern "C" int GetWrittenCount(unsigned long port, unsigned long* count) {
  if (!count) return ERROR_INVALID_PARAMETER;
  unsigned long request[2] = {port, 0};
  int error = SendNow(IOCTL_VCOM_GET_WRITTEN_COUNT, request, sizeof(request), request, sizeof(request));
  if (!error) *count = request[1];
  return error;
}

extern "C" int GetReadExtendTimeout(unsigned long* value) {
  return value ? SendBlock(IOCTL_VCOM_GET_READ_EXTEND_TIMEOUT, value, 4) : -1;
}

extern "C" int SetReadExtendTimeout(unsigned long* value) {
  return value ? SendBlock(IOCTL_VCOM_SET_READ_EXTEND_TIMEOUT, value, 4) : -1;
}

extern "C" int GetSetParam(_Set_Param* block) {
  return block && block->port ? SendBlock(IOCTL_VCOM_GET_SET_PARAM, block, sizeof(*block)) : -1;
}

extern "C" int Win9xGetSetParam(_DEV_PARAM* block) {
  return block && block->port ? SendBlock(IOCTL_VCOM_GET_PARAM, block, sizeof(*block)) : -1;
}

extern "C" int ComGetParam(_COM_GET_PARAMETER* block) {
  return block && block->port ? SendBlock(IOCTL_VCOM_GET_PARAM, block, sizeof(*block)) : -1;
}

extern "C" int GetComPara(int port, int* baud, int* dataBits, int* parity, int* stopBits) {
  if (port == 0 || !baud || !dataBits || !parity || !stopBits) return 0;
  if (IsWindows9x()) {
    _DEV_PARAM block;
    ZeroMemory(&block, sizeof(block));
    block.port = (unsigned long)port;
    if (Win9xGetSetParam(&block) != 0) return 0;
    *baud = (int)block.dcb.BaudRate;
    *dataBits = block.dcb.ByteSize;
    *parity = block.dcb.Parity;
    *stopBits = block.dcb.StopBits;
    return 1;
  }
  _COM_GET_PARAMETER block;
  ZeroMemory(&block, sizeof(block));
  block.port = (unsigned long)port;
  if (ComGetParam(&block) != 0) return 0;
  *baud = (int)block.baudRate;
  *dataBits = block.dataBits;
  *parity = block.parity;
  *stopBits = block.stopBits;
  return 1;
}
