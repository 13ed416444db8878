// The Windows 9x branches of the data and event calls, run under Wine's per-program version
// "win98". The driver is a VxD there: its requests are made through this program's import of
// DeviceIoControl (the library is linked into it), by a fake that answers at once or keeps a
// request pending and completes it later from another thread, as the VxD does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "import_hook.h"
#include "nimbrel.h"
#include "vcom_driver.h"

namespace {

// What the fake driver does with the next data request, and what it saw.
struct FakeVxd {
  bool pending = false;        // complete later from another thread
  LONG completion = 0;         // NTSTATUS of a pending request's completion
  std::string reply;           // the data bytes a read returns
  DWORD immediateError = 0;    // fail at once with this error
  // seen
  std::vector<DWORD> codes;
  std::vector<BYTE> lastInput;
  std::thread completer;
};
FakeVxd g_vxd;

const LONG kStatusPending = 0x103;
const LONG kStatusCancelled = (LONG)0xC0000120;  // ERROR_OPERATION_ABORTED

BOOL WINAPI FakeDeviceIoControl(HANDLE, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                                LPDWORD returned, LPOVERLAPPED overlapped) {
  g_vxd.codes.push_back(code);
  g_vxd.lastInput.assign((BYTE*)in, (BYTE*)in + inSize);
  if (g_vxd.immediateError) {
    SetLastError(g_vxd.immediateError);
    return FALSE;
  }
  // The VxD reports the data bytes alone: those it read, or those it took of a write.
  DWORD count = code == IOCTL_VCOM_READ ? (DWORD)g_vxd.reply.size() : inSize - VCOM_DATA_HEADER;
  BYTE* data = out ? (BYTE*)out + VCOM_DATA_HEADER : nullptr;
  if (!g_vxd.pending || !overlapped) {
    if (data && count) memcpy(data, g_vxd.reply.data(), count);
    if (returned) *returned = count;
    return TRUE;
  }
  overlapped->Internal = (ULONG_PTR)kStatusPending;
  std::string reply = g_vxd.reply;
  LONG completion = g_vxd.completion;
  g_vxd.completer = std::thread([=] {
    Sleep(300);  // the caller's buffer, record and event must still be there
    bool ok = completion == 0;
    if (ok && data && count) memcpy(data, reply.data(), count);
    overlapped->InternalHigh = ok ? count : 0;
    overlapped->Internal = (ULONG_PTR)completion;
    SetEvent(overlapped->hEvent);
  });
  SetLastError(ERROR_IO_PENDING);
  return FALSE;
}

class DataCallsWin9x : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(GetVersion() & 0x80000000u, 0u) << "this program must run with Wine's version win98";
    ASSERT_TRUE(hook_.Installed());
    g_vxd.~FakeVxd();
    new (&g_vxd) FakeVxd();
  }
  void TearDown() override {
    if (g_vxd.completer.joinable()) g_vxd.completer.join();
  }
  testhook::ImportHook hook_{GetModuleHandleA(nullptr), "kernel32.dll", "DeviceIoControl", (void*)&FakeDeviceIoControl};
};

std::string Bytes(const unsigned char* data, unsigned long length) { return std::string((const char*)data, length); }

// A read and a write that the VxD completes at once or later: the call returns what the
// completion brought, only after it came.
TEST_F(DataCallsWin9x, DataCallsWaitForTheRequestTheDriverKeeps) {
  struct Case {
    const char* what;
    bool pending;
    LONG completion;
    DWORD expectedError;
    unsigned long expectedLength;
  } cases[] = {
      {"completed at once", false, 0, 0, 5},
      {"completed later", true, 0, 0, 5},
      {"completed later with an error", true, kStatusCancelled, ERROR_OPERATION_ABORTED, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (g_vxd.completer.joinable()) g_vxd.completer.join();
    g_vxd.pending = c.pending;
    g_vxd.completion = c.completion;
    g_vxd.reply = "hello";
    unsigned char in[16] = {};
    unsigned long length = sizeof(in);
    DWORD start = GetTickCount();
    EXPECT_EQ(ReadFromCom(3, &length, in), (int)c.expectedError);
    if (c.pending) {
      EXPECT_GE(GetTickCount() - start, 250u) << "the read waited for its completion";
    }
    EXPECT_EQ(length, c.expectedLength);
    EXPECT_EQ(Bytes(in, length), std::string("hello").substr(0, c.expectedLength));
    if (g_vxd.completer.joinable()) g_vxd.completer.join();

    unsigned char out[] = "12345";
    length = 5;
    start = GetTickCount();
    EXPECT_EQ(WriteToCom(3, &length, out), (unsigned long)c.expectedError);
    if (c.pending) {
      EXPECT_GE(GetTickCount() - start, 250u) << "the write waited for its completion";
    }
    EXPECT_EQ(length, c.expectedLength);
  }
  EXPECT_EQ(g_vxd.codes, (std::vector<DWORD>{IOCTL_VCOM_READ, IOCTL_VCOM_WRITE, IOCTL_VCOM_READ, IOCTL_VCOM_WRITE,
                                             IOCTL_VCOM_READ, IOCTL_VCOM_WRITE}));
}

TEST_F(DataCallsWin9x, ReadCopiesNoMoreThanTheCallerCanTake) {
  g_vxd.reply = "0123456789";
  unsigned char in[16] = {};
  unsigned long length = 4;
  EXPECT_EQ(ReadFromCom(3, &length, in), 0);
  EXPECT_EQ(Bytes(in, length), "0123");
  g_vxd.immediateError = ERROR_INVALID_FUNCTION;
  length = 4;
  EXPECT_EQ(ReadFromCom(3, &length, in), ERROR_INVALID_FUNCTION);
  EXPECT_EQ(length, 0u);
}

// The registrations send the event's ring-0 handle, which Kernel32's OpenVxDHandle makes; without
// it (missing, or failing) nothing is sent and the call fails.
enum class VxdHandles { kMissing, kFailing, kWorking };
VxdHandles g_vxdHandles = VxdHandles::kWorking;
testhook::ImportHook* g_getProcHook = nullptr;
const HANDLE kRing0Handle = (HANDLE)0x00C0FFEE;

HANDLE WINAPI FailingOpenVxDHandle(HANDLE) {
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}
HANDLE WINAPI WorkingOpenVxDHandle(HANDLE) { return kRing0Handle; }

FARPROC WINAPI GetProcAddressOfVxdHandles(HMODULE module, LPCSTR name) {
  if ((ULONG_PTR)name > 0xFFFF && !strcmp(name, "OpenVxDHandle")) {
    switch (g_vxdHandles) {
      case VxdHandles::kMissing:
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
      case VxdHandles::kFailing:
        return (FARPROC)(void*)&FailingOpenVxDHandle;
      case VxdHandles::kWorking:
        return (FARPROC)(void*)&WorkingOpenVxDHandle;
    }
  }
  typedef FARPROC(WINAPI * Fn)(HMODULE, LPCSTR);
  return g_getProcHook->Original<Fn>()(module, name);
}

TEST_F(DataCallsWin9x, RegistrationsNeedTheRing0HandleOfTheEvent) {
  testhook::ImportHook getProc(GetModuleHandleA(nullptr), "kernel32.dll", "GetProcAddress",
                               (void*)&GetProcAddressOfVxdHandles);
  ASSERT_TRUE(getProc.Installed());
  g_getProcHook = &getProc;
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  struct Case {
    VxdHandles handles;
    int expected;
  } cases[] = {{VxdHandles::kMissing, ERROR_PROC_NOT_FOUND}, {VxdHandles::kFailing, ERROR_INVALID_HANDLE},
               {VxdHandles::kWorking, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE((int)c.handles);
    g_vxdHandles = c.handles;
    for (DWORD code : {IOCTL_VCOM_REG_EVENT, IOCTL_VCOM_REG_SET_EVENT}) {
      g_vxd.codes.clear();
      int result = code == IOCTL_VCOM_REG_EVENT ? RegEvent(7, event) : RegSetEvent(7, event);
      EXPECT_EQ(result, c.expected);
      if (c.expected) {
        EXPECT_TRUE(g_vxd.codes.empty()) << "no registration without a ring-0 handle";
        continue;
      }
      ASSERT_EQ(g_vxd.codes, std::vector<DWORD>{code});
      unsigned long request[2] = {};
      ASSERT_EQ(g_vxd.lastInput.size(), sizeof(request));
      memcpy(request, g_vxd.lastInput.data(), sizeof(request));
      EXPECT_EQ(request[0], 7u);
      EXPECT_EQ(request[1], (unsigned long)(ULONG_PTR)kRing0Handle);
    }
  }
  g_vxdHandles = VxdHandles::kWorking;
  CloseHandle(event);
}

}  // namespace
