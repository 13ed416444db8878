// The driver stand-in as the library and a serving program use it: ports, data both ways,
// pending requests, events and line parameters.
#include <gtest/gtest.h>

#include <functional>

#include "device_fixture.h"
#include "driver_ports.h"
#include "nimbrel_dll.h"

using namespace testdrv;

namespace {

// Every test gets its own overlapped handle on the first COM port and uses it for management. A
// control request sent on it starts with a 1-based driver index that picks the port, so one handle
// reaches them all. Index n belongs to COM number kFirstCom + n - 1: index 1 is COM3 and index 3
// is COM5.
class DriverPorts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The overlapped flag lets DeviceIoControl return with ERROR_IO_PENDING, which the tests of
    // pending requests depend on.
    management_ = OpenCom(kFirstCom, FILE_FLAG_OVERLAPPED);
    ASSERT_NE(management_, INVALID_HANDLE_VALUE) << GetLastError();
  }
  void TearDown() override { CloseHandle(management_); }
  HANDLE management_ = INVALID_HANDLE_VALUE;
};

// Each port must appear under the same number in every place Windows or a program looks it up. The
// loop counts from 0 and the device names from 1, so i = 0 pairs COM3 with vcomDevice1.
TEST_F(DriverPorts, PortsAreListedEverywhere) {
  std::vector<std::string> names = testdev::FriendlyNames();
  for (int i = 0; i < kPorts; ++i) {
    std::string com = "COM" + std::to_string(kFirstCom + i);
    std::string map = "\\Device\\vcomDevice" + std::to_string(i + 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "vcom Device (" + com + ")"), names.end()) << com;
    EXPECT_EQ(testdev::MapValue(map), com);
    char target[300] = {};
    ASSERT_TRUE(QueryDosDeviceA(com.c_str(), target, sizeof(target))) << com;
    EXPECT_STREQ(target, map.c_str());
    EXPECT_TRUE(testdev::DatabaseHas(kFirstCom + i)) << com;
    EXPECT_EQ(testdev::PortNameOf("vcom Device (" + com + ")"), com);
  }
}

TEST_F(DriverPorts, DataBothWays) {
  HANDLE com = OpenCom(kFirstCom + 2);  // driver index 3
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_EQ(WritePort(management_, 3, "to the COM side", &written), 0u);
  // The count covers the 15 bytes of text only, not the header in front of them.
  EXPECT_EQ(written, 15u);
  EXPECT_EQ(ReadCom(com, 100), "to the COM side");
  EXPECT_EQ(WriteCom(com, "to the server"), 13u);
  DWORD header[2] = {};
  // A short read takes only what was asked for and leaves the rest queued: 5 of the 13 bytes go
  // now, and the next read gets the remaining 8.
  EXPECT_EQ(ReadPort(management_, 3, 5, header), "to th");
  EXPECT_EQ(header[0], 3u);
  EXPECT_EQ(ReadPort(management_, 3, 100), "e server");
  EXPECT_EQ(ReadPort(management_, 3, 100), "") << "nothing held: a header-only reply";
  EXPECT_EQ(ReadPort(management_, 2, 100), "") << "another port holds nothing";
  CloseHandle(com);
}

// Indexes start at 1, so 0 is refused just like 9, which is past the last installed port.
TEST_F(DriverPorts, UnknownPortIsRefused) {
  EXPECT_NE(WritePort(management_, 0, "x"), 0u);
  EXPECT_NE(WritePort(management_, 9, "x"), 0u);
}

// The first write leaves 10 bytes free, so the 100 bytes of the second do not fit. The request
// then waits as a whole instead of finishing with a partial count. Reading 1000 bytes on the COM
// side makes 1010 free, and the request completes.
TEST_F(DriverPorts, WriteThatDoesNotFitPendsUntilTheComSideReads) {
  HANDLE com = OpenCom(kFirstCom + 1);  // index 2
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  ASSERT_EQ(WritePort(management_, 2, std::string(VCOM_QUEUE_SIZE - 10, 'a')), 0u);
  // The request buffer and the OVERLAPPED structure must stay alive and in place until the event
  // is signalled, because the pending request still refers to them.
  std::vector<BYTE> request = Request(2, std::string(100, 'b'));
  OVERLAPPED ov = {};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD count = 0;
  BOOL done = DeviceIoControl(management_, IOCTL_VCOM_WRITE, request.data(), (DWORD)request.size(), nullptr, 0,
                              &count, &ov);
  ASSERT_FALSE(done);
  ASSERT_EQ(GetLastError(), (DWORD)ERROR_IO_PENDING);
  EXPECT_EQ(WaitForSingleObject(ov.hEvent, 200), (DWORD)WAIT_TIMEOUT);
  EXPECT_EQ(ReadCom(com, 1000).size(), 1000u);
  ASSERT_EQ(WaitForSingleObject(ov.hEvent, 5000), (DWORD)WAIT_OBJECT_0);
  ASSERT_TRUE(GetOverlappedResult(management_, &ov, &count, FALSE));
  // The count is the payload alone; the 8-byte header in the request is not included.
  EXPECT_EQ(count, 100u);
  CloseHandle(ov.hEvent);
  CloseHandle(com);
}

TEST_F(DriverPorts, PendingRequestCanBeCancelled) {
  // The queue is filled to its last byte, so even the 4 bytes that follow have to wait.
  ASSERT_EQ(WritePort(management_, 4, std::string(VCOM_QUEUE_SIZE, 'a')), 0u);
  std::vector<BYTE> request = Request(4, "more");
  OVERLAPPED ov = {};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD count = 0;
  ASSERT_FALSE(DeviceIoControl(management_, IOCTL_VCOM_WRITE, request.data(), (DWORD)request.size(), nullptr, 0,
                               &count, &ov));
  ASSERT_EQ(GetLastError(), (DWORD)ERROR_IO_PENDING);
  // CancelIo reaches only requests that the calling thread issued on this handle, so it has to run
  // on the thread that called DeviceIoControl. A cancelled request still completes: its event is
  // signalled and the result is ERROR_OPERATION_ABORTED.
  EXPECT_TRUE(CancelIo(management_));
  ASSERT_EQ(WaitForSingleObject(ov.hEvent, 5000), (DWORD)WAIT_OBJECT_0);
  EXPECT_FALSE(GetOverlappedResult(management_, &ov, &count, FALSE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_OPERATION_ABORTED);
  CloseHandle(ov.hEvent);
}

TEST_F(DriverPorts, ReadWaitsForDataWithReadExtendTimeout) {
  // With a nonzero value, a read on an empty port stays pending instead of answering at once with
  // a header alone.
  DWORD value = 500;
  ASSERT_EQ(Control(management_, IOCTL_VCOM_SET_READ_EXTEND_TIMEOUT, &value, 4, &value, 4), 0u);
  DWORD got = 0;
  ASSERT_EQ(Control(management_, IOCTL_VCOM_GET_READ_EXTEND_TIMEOUT, &got, 4, &got, 4), 0u);
  EXPECT_EQ(got, 500u);
  // One 24-byte buffer serves as input and output: 8 bytes of header, then room for 16 bytes of
  // data. The reply overwrites the request in place.
  std::vector<BYTE> request = Request(1, std::string(16, '\0'));
  OVERLAPPED ov = {};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD count = 0;
  ASSERT_FALSE(DeviceIoControl(management_, IOCTL_VCOM_READ, request.data(), (DWORD)request.size(),
                               request.data(), (DWORD)request.size(), &count, &ov));
  ASSERT_EQ(GetLastError(), (DWORD)ERROR_IO_PENDING);
  HANDLE com = OpenCom(kFirstCom + 1);
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  // The management port is COM3 itself (index 1): its COM side is another handle on it.
  HANDLE self = OpenCom(kFirstCom);
  ASSERT_NE(self, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WriteCom(self, "late"), 4u);
  ASSERT_EQ(WaitForSingleObject(ov.hEvent, 5000), (DWORD)WAIT_OBJECT_0);
  ASSERT_TRUE(GetOverlappedResult(management_, &ov, &count, FALSE));
  // 8 bytes of header and the 4 bytes of "late" make 12, so the data starts at offset 8.
  EXPECT_EQ(count, 12u);
  EXPECT_EQ(std::string(request.begin() + 8, request.begin() + count), "late");
  // Back to 0, so that reads on an empty port answer at once again, as DataBothWays expects.
  value = 0;
  Control(management_, IOCTL_VCOM_SET_READ_EXTEND_TIMEOUT, &value, 4, &value, 4);
  CloseHandle(ov.hEvent);
  CloseHandle(com);
  CloseHandle(self);
}

// The request carries the port index and then the event handle. A handle fits the DWORD field
// because Windows handles have only 32 significant bits. One event follows data arriving from the
// COM side, the other a change of line settings.
TEST_F(DriverPorts, RegisteredEventsAreSignalled) {
  HANDLE data = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE settings = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD request[2] = {2, (DWORD)(ULONG_PTR)data};
  ASSERT_EQ(Control(management_, IOCTL_VCOM_REG_EVENT, request, 8, nullptr, 0), 0u);
  request[1] = (DWORD)(ULONG_PTR)settings;
  ASSERT_EQ(Control(management_, IOCTL_VCOM_REG_SET_EVENT, request, 8, nullptr, 0), 0u);
  HANDLE com = OpenCom(kFirstCom + 1);
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  // Opening the port must not count as data.
  EXPECT_EQ(WaitForSingleObject(data, 0), (DWORD)WAIT_TIMEOUT);
  WriteCom(com, "x");
  EXPECT_EQ(WaitForSingleObject(data, 2000), (DWORD)WAIT_OBJECT_0);
  DCB dcb = {};
  dcb.DCBlength = sizeof(dcb);
  // The current state is read first, so that SetCommState changes just the four fields set below.
  ASSERT_TRUE(GetCommState(com, &dcb));
  dcb.BaudRate = 19200;
  dcb.StopBits = TWOSTOPBITS;
  dcb.Parity = EVENPARITY;
  dcb.ByteSize = 7;
  ASSERT_TRUE(SetCommState(com, &dcb));
  EXPECT_EQ(WaitForSingleObject(settings, 2000), (DWORD)WAIT_OBJECT_0);

  // Only the first byte is set and the rest are zero, which reads as the little-endian DWORD 2,
  // the port index. The reply comes back in the same block, with the baud rate at offset 4 and the
  // line bytes from offset 32.
  BYTE param[VCOM_GET_PARAM_SIZE] = {2};
  ASSERT_EQ(Control(management_, IOCTL_VCOM_GET_PARAM, param, sizeof(param), param, sizeof(param)), 0u);
  EXPECT_EQ(*(DWORD*)(param + 4), 19200u);
  EXPECT_EQ(param[32], 2) << "stop bits";
  EXPECT_EQ(param[33], 2) << "parity even";
  EXPECT_EQ(param[34], 7) << "data bits";

  // The data event is unregistered with 0 in the handle field, while the settings event further
  // down is named by its handle.
  request[1] = 0;
  EXPECT_EQ(Control(management_, IOCTL_VCOM_UNREG_EVENT, request, 8, nullptr, 0), 0u);
  // The event is manual-reset and still signalled from "x"; without the reset the next wait would
  // succeed at once and prove nothing.
  ResetEvent(data);
  WriteCom(com, "y");
  EXPECT_EQ(WaitForSingleObject(data, 300), (DWORD)WAIT_TIMEOUT) << "an unregistered event stays quiet";
  request[1] = (DWORD)(ULONG_PTR)settings;
  EXPECT_EQ(Control(management_, IOCTL_VCOM_UNREG_SET_EVENT, request, 8, nullptr, 0), 0u);
  CloseHandle(com);
  CloseHandle(data);
  CloseHandle(settings);
}

TEST_F(DriverPorts, WrittenCountAndParameterBlock) {
  // The count of 5 holds only if the queue of port 4 starts empty, and
  // PendingRequestCanBeCancelled fills that same queue without reading it back.
  ASSERT_EQ(WritePort(management_, 4, "12345"), 0u);
  DWORD request[2] = {4, 0};
  DWORD returned = 0;
  ASSERT_EQ(Control(management_, IOCTL_VCOM_GET_WRITTEN_COUNT, request, 8, request, 8, &returned), 0u);
  EXPECT_EQ(returned, 8u);
  EXPECT_EQ(request[1], 5u) << "bytes the COM side has not read yet";
  BYTE block[VCOM_SET_PARAM_SIZE] = {4};
  ASSERT_EQ(Control(management_, IOCTL_VCOM_GET_SET_PARAM, block, sizeof(block), block, sizeof(block)), 0u);
  EXPECT_EQ(*(DWORD*)(block + VCOM_SET_PARAM_BAUD), 9600u);
  EXPECT_EQ(block[VCOM_SET_PARAM_LINE + 2], 8);
  // The parameter block must report the same 5 unread bytes as the written count above.
  EXPECT_EQ(*(DWORD*)(block + VCOM_SET_PARAM_HELD_FOR_COM), 5u);
}

}  // namespace

namespace {

// Finds the Ports-class device of `friendlyName` and calls the class installer on it.
bool CallInstaller(const std::string& friendlyName, DI_FUNCTION function) {
  bool called = false;
  PortsClassDevices devices;
  devices.ForEachFriendlyName([&](DWORD, const char* name, SP_DEVINFO_DATA* device) {
    // Returning true moves on to the next device and false ends the walk. If no device has the
    // name, the installer is not called and the result stays false.
    if (friendlyName != name) return true;
    called = SetupDiCallClassInstaller(function, devices.Set(), device) != FALSE;
    return false;
  });
  return called;
}

// Polls 100 times, 100 ms apart, so a condition gets about ten seconds, and then checks once more
// after the last sleep.
bool WaitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 100; ++i) {
    if (condition()) return true;
    Sleep(100);
  }
  return condition();
}

// The loop runs one past the ports that DriverPorts uses: COM3 to COM6 must keep their numbers,
// and the added fifth device gets COM7.
TEST(PortsInstaller, ReinstallKeepsNumbersAndANewDeviceGetsTheNextOne) {
  ASSERT_EQ(testreg::RunSibling("vcomsetup.exe", "install winxp\\vcom.inf 1"), 0);
  std::vector<std::string> names = testdev::FriendlyNames();
  for (int n = kFirstCom; n <= kFirstCom + kPorts; ++n) {
    std::string com = "COM" + std::to_string(n);
    EXPECT_NE(std::find(names.begin(), names.end(), "vcom Device (" + com + ")"), names.end()) << com;
  }
  EXPECT_EQ(testdev::MapValue("\\Device\\vcomDevice5"), "COM7");
  EXPECT_TRUE(testdev::DatabaseHas(7));
}

// COM6 is driver index 4. Its neighbour COM5 must stay claimed, which shows that only one number
// was released. The map value and the DOS name may go later than the installer call returns, so
// those two are polled.
TEST(PortsInstaller, RemovalReleasesTheNumber) {
  ASSERT_TRUE(CallInstaller("vcom Device (COM6)", DIF_REMOVE));
  EXPECT_FALSE(testdev::DatabaseHas(6));
  EXPECT_TRUE(testdev::DatabaseHas(5));
  std::vector<std::string> names = testdev::FriendlyNames();
  EXPECT_EQ(std::find(names.begin(), names.end(), "vcom Device (COM6)"), names.end());
  // The driver is told too: its map value and DOS name go.
  EXPECT_TRUE(WaitFor([] { return testdev::MapValue("\\Device\\vcomDevice4").empty(); }));
  EXPECT_TRUE(WaitFor([] {
    char target[300];
    // QueryDosDeviceA returns 0 for a name that does not exist, so this turns true once COM6 is
    // gone.
    return !QueryDosDeviceA("COM6", target, sizeof(target));
  }));
}

TEST(PortsInstaller, OtherRequestsChangeNothing) {
  // A port of another service is added so that the request is tried on a foreign device as well as
  // on one of the driver's own. The results of both calls are ignored; what counts is that the
  // database bytes and the port name stay the same.
  ASSERT_TRUE(testdev::AddPortDevice({"Communications Port (COM2)", "COM2", "", "Serial"}));
  std::vector<BYTE> before = testreg::ReadValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue);
  CallInstaller("Communications Port (COM2)", DIF_PROPERTYCHANGE);
  CallInstaller("vcom Device (COM4)", DIF_PROPERTYCHANGE);
  EXPECT_EQ(testreg::ReadValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue), before);
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM4)"), "COM4");
}

}  // namespace
