// The data, event and parameter calls through the management port that InitDevice opens on the
// test session's driver ports. InitDevice moves the highest openable port (COM6, driver index 4)
// to COM255 and takes it as the management port; the other ports keep COM3 to COM5 (indexes 1-3).
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "driver_ports.h"
#include "import_hook.h"
#include "management.h"
#include "nimbrel.h"

using namespace testdrv;

namespace {

// Checks the library's data calls from both ends: what goes in through the management port is read
// on the COM handle, and the reverse. DataCalls uses the library code inside this program and runs
// InitDevice before each test, while DataCallsDll loads the built DLL to see its state before
// InitDevice and after an unload. Calls that have to wait are released by a Later object on a
// second thread. The read timeout outlives a single call, so the tests that raise it set it back
// to 0 at their end.
const DWORD kIndexOfCom5 = 3;

// Builds the string from the reported length, because the buffers carry no terminator.
std::string Bytes(const unsigned char* data, unsigned long length) { return std::string((const char*)data, length); }

class DataCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    int reboot = 0;
    ASSERT_EQ(InitDevice(&reboot), 0);
    // InitDevice has to end at COM255 also when an earlier test in the same process has already
    // moved the port.
    ASSERT_EQ(ManageComNumber, 255);
    // Opened without the overlapped flag, since ReadCom and WriteCom pass no OVERLAPPED. COM3 has
    // index 1, so COM5 has index 3.
    com_ = OpenCom(5);
    ASSERT_NE(com_, INVALID_HANDLE_VALUE);
  }
  void TearDown() override { CloseHandle(com_); }
  HANDLE com_ = INVALID_HANDLE_VALUE;
};

TEST_F(DataCalls, WriteReachesTheComSideAndReadBringsBackWhatItWrote) {
  unsigned char out[] = "hello port";
  // Ten characters, leaving out the literal's terminating zero.
  unsigned long length = 10;
  EXPECT_EQ(WriteToCom(kIndexOfCom5, &length, out), 0u);
  EXPECT_EQ(length, 10u) << "the count the driver reports";
  EXPECT_EQ(ReadCom(com_, 100), "hello port");

  EXPECT_EQ(WriteCom(com_, "answer from COM5"), 16u);
  unsigned char in[64] = {};
  // Takes 6 of the 16 waiting bytes; the other 10 must stay queued for the next read.
  length = 6;
  EXPECT_EQ(ReadFromCom(kIndexOfCom5, &length, in), 0);
  EXPECT_EQ(Bytes(in, length), "answer");
  length = sizeof(in);
  EXPECT_EQ(ReadFromCom(kIndexOfCom5, &length, in), 0);
  EXPECT_EQ(Bytes(in, length), " from COM5");
  // The queue is empty now. With no read timeout set the call succeeds at once with length 0
  // instead of waiting.
  length = sizeof(in);
  EXPECT_EQ(ReadFromCom(kIndexOfCom5, &length, in), 0) << "a header-only reply";
  EXPECT_EQ(length, 0u);
}

TEST_F(DataCalls, ImmediateFailuresReturnTheirErrorWithLengthZero) {
  unsigned char data[8] = {};
  unsigned long length = 4;
  EXPECT_NE(WriteToCom(9, &length, data), 0u) << "no port of index 9";
  EXPECT_EQ(length, 0u);
  length = 4;
  EXPECT_NE(ReadFromCom(9, &length, data), 0);
  EXPECT_EQ(length, 0u);
}

TEST_F(DataCalls, BadLengthsAndPointersAreRefused) {
  unsigned char data[8] = {};
  unsigned long length = 4;
  struct Case {
    unsigned long* length;
    unsigned long value;
    // The last two lengths wrap in 32 bits when the 8 header bytes are added: 0xFFFFFFF8 gives 0
    // and 0xFFFFFFFF gives 7, so a request of that size would be far too small.
    unsigned char* data;
  } cases[] = {{nullptr, 0, data}, {&length, 4, nullptr}, {&length, 0xFFFFFFF8u, data}, {&length, 0xFFFFFFFFu, data}};
  for (const Case& c : cases) {
    if (c.length) *c.length = c.value;
    EXPECT_EQ(WriteToCom(1, c.length, c.data), (unsigned long)ERROR_INVALID_PARAMETER) << c.value;
    // Set again because the write before it may have changed the variable.
    if (c.length) *c.length = c.value;
    EXPECT_EQ(ReadFromCom(1, c.length, c.data), ERROR_INVALID_PARAMETER) << c.value;
  }
  length = 0;
  EXPECT_EQ(WriteToCom(1, &length, nullptr), 0u) << "nothing to send needs no buffer";
}

// A request of length + 8 bytes that cannot be allocated: 14, and the caller's length stays.
TEST_F(DataCalls, RequestThatCannotBeAllocatedGives14AndKeepsTheLength) {
  unsigned char data[8] = {};
  for (unsigned long value : {0x80000000ul, 0xFFFFFFF0ul, 0xFFFFFFF7ul}) {
    SCOPED_TRACE(value);
    unsigned long length = value;
    EXPECT_EQ(ReadFromCom(kIndexOfCom5, &length, data), 14) << "ERROR_OUTOFMEMORY";
    EXPECT_EQ(length, value);
    length = value;
    EXPECT_EQ(WriteToCom(kIndexOfCom5, &length, data), 14u) << "ERROR_OUTOFMEMORY";
    EXPECT_EQ(length, value);
  }
}

// The next CreateEventA made through this program's import fails with this error (0: none fails).
DWORD g_nextEventError = 0;
// CreateEventOrFail is a plain function and reaches the real CreateEventA through this pointer, so
// it must be set before the first call that goes through the hook.
testhook::ImportHook* g_createEventHook = nullptr;
HANDLE WINAPI CreateEventOrFail(LPSECURITY_ATTRIBUTES security, BOOL manual, BOOL initial, LPCSTR name) {
  if (g_nextEventError) {
    SetLastError(g_nextEventError);
    // Cleared at once, so exactly one call fails and the next one in the same test works.
    g_nextEventError = 0;
    return nullptr;
  }
  typedef HANDLE(WINAPI * CreateEventFn)(LPSECURITY_ATTRIBUTES, BOOL, BOOL, LPCSTR);
  return g_createEventHook->Original<CreateEventFn>()(security, manual, initial, name);
}

// Without its event a data call sends no request: it fails with the event's error, and neither
// the port's waiting data nor the caller's bytes move.
TEST_F(DataCalls, CallWhoseEventCannotBeMadeFailsWithoutARequest) {
  // The hook is put on this program's own module because the library code under test runs there.
  // Its destructor restores the import when the test ends, even after a failed assertion.
  testhook::ImportHook hook(GetModuleHandleA(nullptr), "kernel32.dll", "CreateEventA", (void*)&CreateEventOrFail);
  ASSERT_TRUE(hook.Installed());
  g_createEventHook = &hook;
  ASSERT_EQ(WriteCom(com_, "kept"), 4u);
  unsigned char in[16] = {};
  unsigned long length = sizeof(in);
  // Armed directly before the call under test, so that no other CreateEventA uses up the failure.
  g_nextEventError = ERROR_NO_SYSTEM_RESOURCES;
  EXPECT_EQ(ReadFromCom(kIndexOfCom5, &length, in), ERROR_NO_SYSTEM_RESOURCES);
  EXPECT_EQ(length, 0u);
  length = sizeof(in);
  // The same read now succeeds and finds all four bytes still queued.
  EXPECT_EQ(ReadFromCom(kIndexOfCom5, &length, in), 0);
  EXPECT_EQ(Bytes(in, length), "kept") << "the failed read took nothing from the port";

  unsigned char out[] = "lost";
  length = 4;
  g_nextEventError = ERROR_NO_SYSTEM_RESOURCES;
  EXPECT_EQ(WriteToCom(kIndexOfCom5, &length, out), (unsigned long)ERROR_NO_SYSTEM_RESOURCES);
  EXPECT_EQ(length, 0u);
  // ReadCom gives "<failed>" when the read itself fails, so an empty string means that nothing was
  // queued.
  EXPECT_EQ(ReadCom(com_, 100), "") << "the failed write sent nothing";
  // Disarms the failure in case the write never asked for an event; otherwise it would hit a later
  // call.
  g_nextEventError = 0;
}

// Runs `action` on another thread after `delayMs`, while the calling thread waits in a request.
class Later {
 public:
  // The lambda copies the delay and the action, but variables the action captured by reference
  // must outlive this object.
  Later(DWORD delayMs, std::function<void()> action) : thread_([=] {
      Sleep(delayMs);
      action();
    }) {}
  // Joining here makes the end of the enclosing block wait for the action, so its results can be
  // read after the block.
  ~Later() { thread_.join(); }

 private:
  std::thread thread_;
};

TEST_F(DataCalls, PendingWriteReturnsAfterCompletion) {
  // Leaves room for 10 bytes, so the 100 bytes that follow cannot fit and the write stays pending.
  std::string fill(VCOM_QUEUE_SIZE - 10, 'a');
  unsigned long length = (unsigned long)fill.size();
  ASSERT_EQ(WriteToCom(kIndexOfCom5, &length, (unsigned char*)&fill[0]), 0u);
  unsigned char more[100];
  memset(more, 'b', sizeof(more));
  unsigned long moreLength = sizeof(more);
  size_t readByComSide = 0;
  DWORD start = GetTickCount();
  {
    // Taking 1000 bytes from the full queue makes more than enough room for the pending 100.
    Later comSide(300, [&] { readByComSide = ReadCom(com_, 1000).size(); });
    EXPECT_EQ(WriteToCom(kIndexOfCom5, &moreLength, more), 0u);
    // The bound is below the 300 ms delay because GetTickCount advances in coarse steps.
    EXPECT_GE(GetTickCount() - start, 250u) << "the write waited for room";
  }
  EXPECT_EQ(readByComSide, 1000u);
  EXPECT_EQ(moreLength, 100u) << "the count of the completion";
}

TEST_F(DataCalls, PendingReadThatFailsReturnsTheError) {
  unsigned long timeout = 10000;
  // The timeout must be much longer than the 300 ms delay, so that the cancellation ends the read
  // and not the timeout.
  ASSERT_EQ(SetReadExtendTimeout(&timeout), 0);
  unsigned char in[16];
  unsigned long length = sizeof(in);
  // CancelIoEx reaches the request of another thread (newer than the build's Windows target).
  typedef BOOL(WINAPI * CancelIoExFn)(HANDLE, OVERLAPPED*);
  CancelIoExFn cancel = (CancelIoExFn)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "CancelIoEx");
  ASSERT_NE(cancel, nullptr);
  BOOL cancelled = FALSE;
  DWORD start = GetTickCount();
  {
    // A null OVERLAPPED cancels the requests on the handle whichever thread issued them; this
    // thread does not know the one ReadFromCom uses.
    Later canceller(300, [&] { cancelled = cancel(ManagementHandle, nullptr); });
    EXPECT_EQ(ReadFromCom(kIndexOfCom5, &length, in), ERROR_OPERATION_ABORTED);
  }
  EXPECT_GE(GetTickCount() - start, 250u) << "an empty read waited for data";
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(length, 0u);
  // Back to 0, as other tests expect a read of an empty queue to return at once.
  timeout = 0;
  SetReadExtendTimeout(&timeout);
}

TEST_F(DataCalls, PendingReadCompletesWithTheData) {
  unsigned long timeout = 10000;
  ASSERT_EQ(SetReadExtendTimeout(&timeout), 0);
  unsigned long got = 0;
  ASSERT_EQ(GetReadExtendTimeout(&got), 0);
  EXPECT_EQ(got, 10000u);
  unsigned char in[16];
  unsigned long length = sizeof(in);
  {
    Later comSide(200, [&] { WriteCom(com_, "late"); });
    // The read completes as soon as data arrives, with 4 bytes, and does not wait to fill all 16.
    EXPECT_EQ(ReadFromCom(kIndexOfCom5, &length, in), 0);
  }
  EXPECT_EQ(Bytes(in, length), "late");
  timeout = 0;
  SetReadExtendTimeout(&timeout);
}

TEST_F(DataCalls, RegisteredEventsAreSignalledUntilUnregistered) {
  // Manual-reset events stay signalled after a wait, so the test has to reset them itself before
  // the second half.
  HANDLE data = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE settings = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_EQ(RegEvent(kIndexOfCom5, data), 0);
  ASSERT_EQ(RegSetEvent(kIndexOfCom5, settings), 0);
  WriteCom(com_, "x");
  EXPECT_EQ(WaitForSingleObject(data, 2000), (DWORD)WAIT_OBJECT_0) << "the COM side wrote";
  DCB dcb = {};
  dcb.DCBlength = sizeof(dcb);
  ASSERT_TRUE(GetCommState(com_, &dcb));
  // The new rate makes this a real change of settings, which is what the second event reports.
  dcb.BaudRate = 38400;
  ASSERT_TRUE(SetCommState(com_, &dcb));
  EXPECT_EQ(WaitForSingleObject(settings, 2000), (DWORD)WAIT_OBJECT_0) << "the COM side changed its settings";

  EXPECT_EQ(UnRegEvent(kIndexOfCom5), 0);
  EXPECT_EQ(UnRegSetEvent(kIndexOfCom5, settings), 0);
  // Reset only after unregistering, so that a signal left from the first half cannot pass for a
  // new one.
  ResetEvent(data);
  ResetEvent(settings);
  WriteCom(com_, "y");
  dcb.BaudRate = 4800;
  SetCommState(com_, &dcb);
  // This wait of 300 ms gives both events time to arrive, so the next check needs no wait of its
  // own.
  EXPECT_EQ(WaitForSingleObject(data, 300), (DWORD)WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(settings, 0), (DWORD)WAIT_TIMEOUT);
  EXPECT_NE(RegEvent(9, data), 0) << "no port of index 9";
  CloseHandle(data);
  CloseHandle(settings);
}

TEST_F(DataCalls, WrittenCountComesBackInTheCallersVariable) {
  unsigned char out[] = "12345";
  unsigned long length = 5;
  ASSERT_EQ(WriteToCom(kIndexOfCom5, &length, out), 0u);
  // A start value that matches no expected result shows that the call really wrote the variable.
  unsigned long count = 77;
  EXPECT_EQ(GetWrittenCount(kIndexOfCom5, &count), 0);
  EXPECT_EQ(count, 5u);
  // The count is what the COM side has not read yet, not a running total: 5 written less 2 read
  // leaves 3.
  ReadCom(com_, 2);
  EXPECT_EQ(GetWrittenCount(kIndexOfCom5, &count), 0);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(GetWrittenCount(kIndexOfCom5, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(DataCalls, ParameterCallsReportTheLineSettings) {
  DCB dcb = {};
  dcb.DCBlength = sizeof(dcb);
  ASSERT_TRUE(GetCommState(com_, &dcb));
  dcb.BaudRate = 19200;
  dcb.ByteSize = 7;
  dcb.Parity = ODDPARITY;
  dcb.StopBits = TWOSTOPBITS;
  ASSERT_TRUE(SetCommState(com_, &dcb));

  int baud = 0, dataBits = 0, parity = 0, stopBits = 0;
  ASSERT_EQ(GetComPara(kIndexOfCom5, &baud, &dataBits, &parity, &stopBits), 1);
  EXPECT_EQ(baud, 19200);
  EXPECT_EQ(dataBits, 7);
  EXPECT_EQ(parity, 1) << "odd, from byte 33";
  EXPECT_EQ(stopBits, 2) << "two, from byte 32";

  _COM_GET_PARAMETER block = {};
  block.port = kIndexOfCom5;
  EXPECT_EQ(ComGetParam(&block), 0);
  EXPECT_EQ(block.baudRate, 19200u);
  _Set_Param set = {};
  set.port = kIndexOfCom5;
  EXPECT_EQ(GetSetParam(&set), 0);
  EXPECT_EQ(*(DWORD*)&set.data[VCOM_SET_PARAM_BAUD - 4], 19200u);
  EXPECT_EQ(set.data[VCOM_SET_PARAM_LINE - 4], 2) << "two stop bits";
  EXPECT_EQ(set.data[VCOM_SET_PARAM_LINE - 4 + 1], 1) << "parity odd";
  EXPECT_EQ(set.data[VCOM_SET_PARAM_LINE - 4 + 2], 7) << "data bits";

  EXPECT_EQ(GetComPara(0, &baud, &dataBits, &parity, &stopBits), 0);
  EXPECT_EQ(GetComPara(kIndexOfCom5, &baud, nullptr, &parity, &stopBits), 0);
  EXPECT_EQ(GetComPara(9, &baud, &dataBits, &parity, &stopBits), 0) << "the request fails";
  _COM_GET_PARAMETER noPort = {};
  _Set_Param noSetPort = {};
  _DEV_PARAM noDevPort = {};
  EXPECT_EQ(ComGetParam(&noPort), -1);
  EXPECT_EQ(ComGetParam(nullptr), -1);
  EXPECT_EQ(GetSetParam(&noSetPort), -1);
  EXPECT_EQ(GetSetParam(nullptr), -1);
  EXPECT_EQ(Win9xGetSetParam(&noDevPort), -1);
  EXPECT_EQ(Win9xGetSetParam(nullptr), -1);
  EXPECT_EQ(GetReadExtendTimeout(nullptr), -1);
  EXPECT_EQ(SetReadExtendTimeout(nullptr), -1);
}

// Calls before InitDevice, and the unload of the DLL, on the built Nimbrel.dll.
class DataCallsDll : public ::testing::Test {
 protected:
  template <typename F>
  static F Get(HMODULE dll, const char* name) {
    return (F)(void*)GetProcAddress(dll, name);
  }
  // Also used for ReadFromCom, which returns int; its result is therefore compared as unsigned
  // long.
  typedef unsigned long (*WriteFn)(unsigned long, unsigned long*, unsigned char*);
  typedef int (*InitFn)(int*);
  typedef int (*TimeoutFn)(unsigned long*);
  typedef int (*RegFn)(unsigned long, void*);

  // The number of handles open on the port of `index`, as the driver counts them.
  static int OpenCount(HANDLE management, DWORD index) {
    BYTE block[VCOM_SET_PARAM_SIZE] = {};
    // The block's first 4 bytes name the port asked about, which need not be the port the handle
    // is open on. The reply overwrites the same block.
    memcpy(block, &index, 4);
    if (Control(management, IOCTL_VCOM_GET_SET_PARAM, block, sizeof(block), block, sizeof(block)) != 0) return -1;
    return block[VCOM_SET_PARAM_LINE + 3];
  }
};

TEST_F(DataCallsDll, CallsBeforeInitDeviceFailWithTheInvalidHandleError) {
  // The DLL has its own globals, separate from the library code inside this program, so no
  // InitDevice has run for it yet.
  HMODULE dll = LoadLibraryA("Nimbrel.dll");
  ASSERT_NE(dll, nullptr);
  unsigned char data[4] = {1, 2, 3, 4};
  unsigned long length = 4;
  EXPECT_EQ(Get<WriteFn>(dll, "?WriteToCom@@YAKKPAKPAE@Z")(1, &length, data), (unsigned long)ERROR_INVALID_HANDLE);
  EXPECT_EQ(length, 0u);
  length = 4;
  EXPECT_EQ(Get<WriteFn>(dll, "?ReadFromCom@@YAHKPAKPAE@Z")(1, &length, data), (unsigned long)ERROR_INVALID_HANDLE);
  EXPECT_EQ(length, 0u);
  unsigned long value = 0;
  EXPECT_EQ(Get<TimeoutFn>(dll, "?GetReadExtendTimeout@@YAHPAK@Z")(&value), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Get<RegFn>(dll, "?RegEvent@@YAHKPAX@Z")(1, nullptr), ERROR_INVALID_HANDLE);
  FreeLibrary(dll);
}

// The unload closes the management handle, and the next load starts without one: its InitDevice
// opens the same port anew (a handle still held would keep the port, which takes one handle at
// a time, and InitDevice would move another port up instead).
TEST_F(DataCallsDll, UnloadingTheLibraryClosesTheManagementPort) {
  HANDLE observer = OpenCom(3, FILE_FLAG_OVERLAPPED);  // index 1, never moved
  ASSERT_NE(observer, INVALID_HANDLE_VALUE);
  HMODULE dll = LoadLibraryA("Nimbrel.dll");
  ASSERT_NE(dll, nullptr);
  int reboot = 0;
  ASSERT_EQ(Get<InitFn>(dll, "?InitDevice@@YAHPAH@Z")(&reboot), 0);
  ASSERT_EQ(Get<int (*)()>(dll, "?GetManageComNumber@@YAHXZ")(), 255);
  EXPECT_EQ(OpenCount(observer, 4), 1) << "the library's management handle";
  FreeLibrary(dll);
  ASSERT_EQ(GetModuleHandleA("Nimbrel.dll"), nullptr) << "unloaded";
  EXPECT_EQ(OpenCount(observer, 4), 0) << "closed on unload";

  dll = LoadLibraryA("Nimbrel.dll");
  ASSERT_NE(dll, nullptr);
  EXPECT_EQ(Get<InitFn>(dll, "?InitDevice@@YAHPAH@Z")(&reboot), 0);
  EXPECT_EQ(Get<int (*)()>(dll, "?GetManageComNumber@@YAHXZ")(), 255) << "the same port, not another";
  EXPECT_EQ(OpenCount(observer, 4), 1) << "opened by the new load";
  unsigned long value = 0;
  EXPECT_EQ(Get<TimeoutFn>(dll, "?GetReadExtendTimeout@@YAHPAK@Z")(&value), 0) << "through the new handle";
  FreeLibrary(dll);
  CloseHandle(observer);
}

}  // namespace
