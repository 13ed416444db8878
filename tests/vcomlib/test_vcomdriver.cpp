// The driver stand-in as the library and a serving program use it: ports, data both ways,
// pending requests, events and line parameters.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <atomic>
#include <functional>
#include <thread>

#include "device_fixture.h"
#include "driver_ports.h"
#include "nimbrel.h"
#include "nimbrel_dll.h"

using namespace testdrv;

namespace {

// A private request sent overlapped, which the driver may leave waiting. The request buffer is
// also the reply buffer when `withReply`.
class Overlapped {
 public:
  // The bytes move into a member because a request the driver leaves pending stays tied to its
  // buffer and its OVERLAPPED after the constructor returns. From here on the size must come from
  // buffer_, as the parameter has been moved from.
  Overlapped(HANDLE h, DWORD code, std::vector<BYTE> request, bool withReply = false)
      : handle_(h), buffer_(std::move(request)) {
    // Manual reset, so the event stays signalled once the request completes. The constructor, Done
    // and the destructor can then each test it without using up the signal.
    ov_.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD size = (DWORD)buffer_.size();
    // FALSE with ERROR_IO_PENDING still means the driver took the request. With any other error it
    // was refused and no completion will follow.
    sent_ = DeviceIoControl(h, code, buffer_.data(), size, withReply ? buffer_.data() : nullptr, withReply ? size : 0,
                            &count_, &ov_) ||
            GetLastError() == ERROR_IO_PENDING;
    // A wait of 0 only samples the event, so waiting_ records how things stood right after sending
    // and doesn't change when the request completes later. The test of sent_ keeps a refused
    // request, whose event may never be signalled, from counting as a waiting one.
    waiting_ = sent_ && WaitForSingleObject(ov_.hEvent, 0) == WAIT_TIMEOUT;
  }
  ~Overlapped() {
    // An unsignalled event may mean the request is still pending, so it is cancelled and its
    // completion awaited before ov_ and buffer_ are freed. CancelIo reaches only requests issued
    // by the calling thread, so the object must be destroyed on the thread that made it. If the
    // test has closed the handle already, CancelIo fails and the wait is skipped.
    if (WaitForSingleObject(ov_.hEvent, 0) == WAIT_TIMEOUT && CancelIo(handle_)) WaitForSingleObject(ov_.hEvent, 5000);
    CloseHandle(ov_.hEvent);
  }
  // True when the driver left the request waiting.
  bool Waiting() const { return waiting_; }
  // May be called repeatedly, and ms is the longest wait: it returns as soon as the request
  // completes, whether with success, an error or a cancellation.
  bool Done(DWORD ms) { return WaitForSingleObject(ov_.hEvent, ms) == WAIT_OBJECT_0; }
  // The completion's status (read from the record, so it needs no open handle) and count.
  DWORD Status() const { return (DWORD)ov_.Internal; }
  DWORD Count() const { return (DWORD)ov_.InternalHigh; }
  // The reply's bytes after its header: with a header of 8 and a count of 12, the 4 bytes at
  // offsets 8 to 11. The max turns a count below the header size, such as 0 after a cancellation,
  // into an empty string instead of a reversed range. Meaningful only for requests sent with
  // `withReply`.
  std::string Data() const {
    return std::string(buffer_.begin() + VCOM_DATA_HEADER, buffer_.begin() + std::max<DWORD>(Count(), VCOM_DATA_HEADER));
  }

 private:
  // Not owned: the test opens and closes it, possibly before this object goes.
  HANDLE handle_;
  std::vector<BYTE> buffer_;
  OVERLAPPED ov_ = {};
  DWORD count_ = 0;
  bool sent_ = false, waiting_ = false;
};

// The NTSTATUS form of a cancellation, as Status() returns the raw value from the OVERLAPPED.
// GetOverlappedResult reports the same outcome as ERROR_OPERATION_ABORTED.
const DWORD kStatusCancelled = 0xC0000120;

// Standard serial controls (ntddser.h, which wants the kernel's types).
const DWORD kSerialSetBaudRate = CTL_CODE(FILE_DEVICE_SERIAL_PORT, 1, METHOD_BUFFERED, FILE_ANY_ACCESS);
const DWORD kSerialSetLineControl = CTL_CODE(FILE_DEVICE_SERIAL_PORT, 3, METHOD_BUFFERED, FILE_ANY_ACCESS);
const DWORD kSerialGetBaudRate = CTL_CODE(FILE_DEVICE_SERIAL_PORT, 20, METHOD_BUFFERED, FILE_ANY_ACCESS);

// Passes the value as request and reply at once, since the driver refuses this control when there
// is no room for a 4-byte reply. Returns 0 or the error code.
DWORD SetReadExtendTimeout(HANDLE h, DWORD value) {
  return Control(h, IOCTL_VCOM_SET_READ_EXTEND_TIMEOUT, &value, 4, &value, 4);
}

// The fill pattern marks failure in two ways: it is returned when the control fails, and it also
// survives a control that succeeds without writing a reply. Neither can be mistaken for a real
// time-out such as 0 or 300.
DWORD ReadExtendTimeout(HANDLE h) {
  DWORD value = 0x55555555;
  return Control(h, IOCTL_VCOM_GET_READ_EXTEND_TIMEOUT, &value, 4, &value, 4) ? 0x55555555 : value;
}

// Holds COM3 open as the serving program's side. The driver's private requests name a port by
// index in their first word, so this one handle reaches every port: index 1 is COM3, index 2 is
// COM4 and so on. As a port takes one handle at a time, the tests use COM4 to COM6 for the COM
// side. The read-extend time-out belongs to the handle, so each test starts with it at 0.
class DriverPorts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Overlapped, because several tests send requests that the driver leaves pending; on a
    // synchronous handle such a call would block the test's only thread.
    management_ = OpenCom(kFirstCom, FILE_FLAG_OVERLAPPED);
    ASSERT_NE(management_, INVALID_HANDLE_VALUE) << GetLastError();
  }
  void TearDown() override { CloseHandle(management_); }
  HANDLE management_ = INVALID_HANDLE_VALUE;
};

// Checks that the places a port is recorded agree: friendly name, serial map, DOS name, number
// database and "PortName".
TEST_F(DriverPorts, PortsAreListedEverywhere) {
  std::vector<std::string> names = testdev::FriendlyNames();
  for (int i = 0; i < kPorts; ++i) {
    std::string com = "COM" + std::to_string(kFirstCom + i);
    // Driver indexes start at 1 while i starts at 0, so COM3 pairs with \Device\vcomDevice1 and
    // COM6 with \Device\vcomDevice4.
    std::string map = "\\Device\\vcomDevice" + std::to_string(i + 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "vcom Device (" + com + ")"), names.end()) << com;
    EXPECT_EQ(testdev::MapValue(map), com);
    char target[300] = {};
    ASSERT_TRUE(QueryDosDeviceA(com.c_str(), target, sizeof(target))) << com;
    // QueryDosDeviceA fills in a list of NUL-terminated targets; the string comparison sees only
    // the first, which is the definition in force.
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
  EXPECT_EQ(written, 15u);
  EXPECT_EQ(ReadCom(com, 100), "to the COM side");
  EXPECT_EQ(WriteCom(com, "to the server"), 13u);
  DWORD header[2] = {};
  // Asking for 5 of the 13 bytes held shows that a short read leaves the rest queued: "to th" now,
  // "e server" with the next read.
  EXPECT_EQ(ReadPort(management_, 3, 5, header), "to th");
  // The reply's first word repeats the index of the port that was read.
  EXPECT_EQ(header[0], 3u);
  EXPECT_EQ(ReadPort(management_, 3, 100), "e server");
  EXPECT_EQ(ReadPort(management_, 3, 100), "") << "nothing held: a header-only reply";
  EXPECT_EQ(ReadPort(management_, 2, 100), "") << "another port holds nothing";
  CloseHandle(com);
}

// Requests the driver refuses: cut short, naming no port, or with no room for the reply. None of
// them changes anything, and the driver serves on.
TEST_F(DriverPorts, MalformedRequestsAreRefusedAndTheDriverServesOn) {
  const DWORD kNoPort = 433 /* ERROR_NO_SUCH_DEVICE */, kTooSmall = ERROR_INSUFFICIENT_BUFFER;
  struct Case {
    const char* what;
    DWORD code;
    // The lengths declared to the driver, not the size of the real buffer; the cases make a
    // request or a reply "cut short" by lowering these.
    DWORD in, out;
    DWORD words[2];  // the request's first two words: port (or value), length (or handle)
    DWORD error;
  } cases[] = {
      {"read: header cut short", IOCTL_VCOM_READ, 4, 16, {2, 8}, kNoPort},
      {"read: reply shorter than the header", IOCTL_VCOM_READ, 16, 4, {2, 8}, kTooSmall},
      {"read: port 0", IOCTL_VCOM_READ, 16, 16, {0, 8}, kNoPort},
      {"read: no port of index 9", IOCTL_VCOM_READ, 16, 16, {9, 8}, kNoPort},
      {"read: index beyond the driver's", IOCTL_VCOM_READ, 16, 16, {256, 8}, kNoPort},
      {"write: header cut short", IOCTL_VCOM_WRITE, 4, 0, {2, 0}, kNoPort},
      {"write: fewer bytes than its length", IOCTL_VCOM_WRITE, 12, 0, {2, 100}, ERROR_INVALID_PARAMETER},
      {"write: port 0", IOCTL_VCOM_WRITE, 9, 0, {0, 1}, kNoPort},
      {"write: no port of index 9", IOCTL_VCOM_WRITE, 9, 0, {9, 1}, kNoPort},
      {"event: request cut short", IOCTL_VCOM_REG_EVENT, 4, 0, {2, 0}, kNoPort},
      {"event: no port of index 9", IOCTL_VCOM_REG_SET_EVENT, 8, 0, {9, 0}, kNoPort},
      {"event: no event", IOCTL_VCOM_REG_EVENT, 8, 0, {2, 0}, ERROR_INVALID_HANDLE},
      {"unregister: no port of index 9", IOCTL_VCOM_UNREG_EVENT, 8, 0, {9, 0}, kNoPort},
      {"written count: request cut short", IOCTL_VCOM_GET_WRITTEN_COUNT, 4, 8, {2, 0}, kNoPort},
      {"written count: reply cut short", IOCTL_VCOM_GET_WRITTEN_COUNT, 8, 4, {2, 0}, kTooSmall},
      {"time-out: no value", IOCTL_VCOM_SET_READ_EXTEND_TIMEOUT, 0, 4, {500, 0}, kTooSmall},
      {"time-out: no room for the reply", IOCTL_VCOM_SET_READ_EXTEND_TIMEOUT, 4, 0, {500, 0}, kTooSmall},
      {"time-out query: no room for the reply", IOCTL_VCOM_GET_READ_EXTEND_TIMEOUT, 4, 2, {0, 0}, kTooSmall},
      {"parameters: request cut short", IOCTL_VCOM_GET_PARAM, VCOM_GET_PARAM_SIZE - 1, VCOM_GET_PARAM_SIZE, {2, 0},
       kNoPort},
      {"parameters: reply cut short", IOCTL_VCOM_GET_PARAM, VCOM_GET_PARAM_SIZE, VCOM_GET_PARAM_SIZE - 1, {2, 0},
       kTooSmall},
      {"line parameters: reply cut short", IOCTL_VCOM_GET_SET_PARAM, VCOM_SET_PARAM_SIZE, VCOM_SET_PARAM_SIZE - 1,
       {2, 0}, kTooSmall},
      {"line parameters: no port of index 9", IOCTL_VCOM_GET_SET_PARAM, VCOM_SET_PARAM_SIZE, VCOM_SET_PARAM_SIZE,
       {9, 0}, kNoPort},
      {"serial: baud rate without room", kSerialGetBaudRate, 0, 2, {0, 0}, kTooSmall},
      {"serial: baud rate cut short", kSerialSetBaudRate, 2, 0, {1200, 0}, kTooSmall},
      {"serial: line control cut short", kSerialSetLineControl, 2, 0, {0x0202, 0}, kTooSmall},
  };
  for (const Case& c : cases) {
    // Must be at least as large as the biggest `in` or `out` in the table, as the driver is given
    // those lengths for this buffer. It is zeroed for each case so that nothing carries over from
    // an earlier reply.
    BYTE buffer[128] = {};
    // Only the first 8 bytes vary. The write of "fewer bytes than its length", for example,
    // declares 12 bytes: an 8-byte header that promises 100 bytes of data, followed by just 4.
    memcpy(buffer, c.words, sizeof(c.words));
    EXPECT_EQ(Control(management_, c.code, buffer, c.in, buffer, c.out), c.error) << c.what;
  }

  // Nothing moved: no bytes queued, the line and the time-out as they were; data still flows.
  DWORD count[2] = {2, 0};
  // Index 2 is the port that the refused writes with a valid index named, so bytes taken from them
  // by mistake would be counted here.
  ASSERT_EQ(Control(management_, IOCTL_VCOM_GET_WRITTEN_COUNT, count, 8, count, 8), 0u);
  EXPECT_EQ(count[1], 0u);
  // Index 1 is the management handle's own port. The standard serial controls carry no index and
  // act on the port of their handle, so a refused baud rate of 1200 that took effect after all
  // would show in this block.
  BYTE block[VCOM_SET_PARAM_SIZE] = {1};
  ASSERT_EQ(Control(management_, IOCTL_VCOM_GET_SET_PARAM, block, sizeof(block), block, sizeof(block)), 0u);
  EXPECT_EQ(*(DWORD*)(block + VCOM_SET_PARAM_BAUD), 9600u);
  EXPECT_EQ(block[VCOM_SET_PARAM_LINE], 0) << "one stop bit";
  EXPECT_EQ(block[VCOM_SET_PARAM_LINE + 2], 8) << "data bits";
  // Still the starting value, so neither refused attempt to set 500 took effect.
  EXPECT_EQ(ReadExtendTimeout(management_), 0u);
  HANDLE com = OpenCom(kFirstCom + 1);
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WritePort(management_, 2, "still serving"), 0u);
  EXPECT_EQ(ReadCom(com, 100), "still serving");
  EXPECT_EQ(WriteCom(com, "and back"), 8u);
  EXPECT_EQ(ReadPort(management_, 2, 100), "and back");
  CloseHandle(com);
}

TEST_F(DriverPorts, WriteThatDoesNotFitPendsUntilTheComSideReads) {
  HANDLE com = OpenCom(kFirstCom + 1);  // index 2
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  // Leaves 10 bytes of room, too few for the 100 that follow.
  ASSERT_EQ(WritePort(management_, 2, std::string(VCOM_QUEUE_SIZE - 10, 'a')), 0u);
  std::vector<BYTE> request = Request(2, std::string(100, 'b'));
  OVERLAPPED ov = {};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD count = 0;
  BOOL done = DeviceIoControl(management_, IOCTL_VCOM_WRITE, request.data(), (DWORD)request.size(), nullptr, 0,
                              &count, &ov);
  ASSERT_FALSE(done);
  ASSERT_EQ(GetLastError(), (DWORD)ERROR_IO_PENDING);
  // The write is neither cut down to the 10 bytes that fit nor failed: it stays pending for as
  // long as nobody reads.
  EXPECT_EQ(WaitForSingleObject(ov.hEvent, 200), (DWORD)WAIT_TIMEOUT);
  // Reading 1000 bytes raises the room from 10 to 1010, enough for the whole pending write.
  EXPECT_EQ(ReadCom(com, 1000).size(), 1000u);
  ASSERT_EQ(WaitForSingleObject(ov.hEvent, 5000), (DWORD)WAIT_OBJECT_0);
  // No need to wait here, as the event has already shown the completion; the call only fetches the
  // result.
  ASSERT_TRUE(GetOverlappedResult(management_, &ov, &count, FALSE));
  // The count covers the data alone, without the request's header.
  EXPECT_EQ(count, 100u);
  CloseHandle(ov.hEvent);
  CloseHandle(com);
}

TEST_F(DriverPorts, PendingRequestCanBeCancelled) {
  // Fills the queue of index 4 to the last byte. No COM side is open on it, so nothing can make
  // room and only a cancellation ends the next write.
  ASSERT_EQ(WritePort(management_, 4, std::string(VCOM_QUEUE_SIZE, 'a')), 0u);
  std::vector<BYTE> request = Request(4, "more");
  OVERLAPPED ov = {};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD count = 0;
  ASSERT_FALSE(DeviceIoControl(management_, IOCTL_VCOM_WRITE, request.data(), (DWORD)request.size(), nullptr, 0,
                               &count, &ov));
  ASSERT_EQ(GetLastError(), (DWORD)ERROR_IO_PENDING);
  EXPECT_TRUE(CancelIo(management_));
  // A cancelled request still completes, and its completion writes to `ov`; waiting for that keeps
  // the local variables alive until the driver is done with them.
  ASSERT_EQ(WaitForSingleObject(ov.hEvent, 5000), (DWORD)WAIT_OBJECT_0);
  EXPECT_FALSE(GetOverlappedResult(management_, &ov, &count, FALSE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_OPERATION_ABORTED);
  CloseHandle(ov.hEvent);
}

// A write waits behind the writes that wait already, even one that would fit: the COM side gets
// the bytes in the order they were sent.
TEST_F(DriverPorts, WritesReachTheComSideInTheOrderTheyWereSent) {
  HANDLE com = OpenCom(kFirstCom + 1);  // index 2
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  // Leaves 10 bytes of room: too few for the first write's 100 bytes, enough for the second one's
  // 5. Only the order of sending can therefore hold the second back.
  const std::string fill(VCOM_QUEUE_SIZE - 10, 'a');
  ASSERT_EQ(WritePort(management_, 2, fill), 0u);
  Overlapped first(management_, IOCTL_VCOM_WRITE, Request(2, std::string(100, 'b')));
  ASSERT_TRUE(first.Waiting()) << "no room for it";
  Overlapped second(management_, IOCTL_VCOM_WRITE, Request(2, "ccccc"));
  EXPECT_TRUE(second.Waiting()) << "it fits, but an earlier write waits";
  std::string received;
  // The waiting writes enter the queue only as reads make room, so one read may not return
  // everything. The loop ends at the full 105 extra bytes or after 100 reads, with about 5 seconds
  // of pauses at most, so lost data fails the comparison below instead of hanging the test.
  for (int i = 0; i < 100 && received.size() < fill.size() + 105; ++i) {
    std::string part = ReadCom(com, VCOM_QUEUE_SIZE);
    if (part.empty()) Sleep(50);
    received += part;
  }
  // Comparing the whole stream catches lost, repeated and interleaved bytes as well as a swapped
  // order.
  EXPECT_EQ(received, fill + std::string(100, 'b') + "ccccc");
  ASSERT_TRUE(first.Done(5000));
  ASSERT_TRUE(second.Done(5000));
  EXPECT_EQ(first.Count(), 100u);
  EXPECT_EQ(second.Count(), 5u);
  CloseHandle(com);
}

TEST_F(DriverPorts, ReadWaitsForDataWithReadExtendTimeout) {
  // Far longer than the 5 seconds allowed for completion below, so a read that finishes in time
  // was ended by the data and not by its time-out.
  ASSERT_EQ(SetReadExtendTimeout(management_, 20000), 0u);
  EXPECT_EQ(ReadExtendTimeout(management_), 20000u);
  // The 16 zero bytes only reserve room, since the reply comes back in the request's own buffer: a
  // header and up to 16 bytes of data.
  Overlapped read(management_, IOCTL_VCOM_READ, Request(2, std::string(16, '\0')), true);
  ASSERT_TRUE(read.Waiting());
  HANDLE com = OpenCom(kFirstCom + 1);  // index 2's COM side
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WriteCom(com, "late"), 4u);
  ASSERT_TRUE(read.Done(5000));
  EXPECT_EQ(read.Status(), 0u);
  // The 8-byte header plus the 4 bytes of "late": unlike a write, a read counts its header.
  EXPECT_EQ(read.Count(), 12u);
  EXPECT_EQ(read.Data(), "late");
  CloseHandle(com);
}

// The read-extend time-out is a limit in milliseconds: an empty read waits that long for data,
// then answers with the header alone. Each handle has its own; a new one starts at 0.
TEST_F(DriverPorts, ReadExtendTimeoutIsALimitOfTheHandleThatSetIt) {
  ASSERT_EQ(SetReadExtendTimeout(management_, 300), 0u);
  // Taken before the request is sent, so the measured time can't come out shorter than the
  // driver's wait.
  DWORD start = GetTickCount();
  Overlapped read(management_, IOCTL_VCOM_READ, Request(2, std::string(16, '\0')), true);
  ASSERT_TRUE(read.Waiting());
  ASSERT_TRUE(read.Done(20000)) << "the read waits no longer than its time-out";
  // 250 rather than 300, because GetTickCount advances in steps of some 10 to 16 ms and may show
  // slightly less than the real time.
  EXPECT_GE(GetTickCount() - start, 250u) << "it waited for data first";
  EXPECT_EQ(read.Status(), 0u);
  EXPECT_EQ(read.Count(), (DWORD)VCOM_DATA_HEADER) << "nothing came: the header alone";

  HANDLE other = OpenCom(kFirstCom + 2, FILE_FLAG_OVERLAPPED);  // another serving program, on COM5
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadExtendTimeout(other), 0u) << "the time-out of another handle";
  // Reads the same index 2 that the management handle has just waited on, which shows that the
  // limit follows the handle and not the port.
  EXPECT_EQ(ReadPort(other, 2, 16), "") << "its empty reads answer at once";
  CloseHandle(other);
  EXPECT_EQ(ReadExtendTimeout(management_), 300u);
}

// Closing a handle cancels the requests it left waiting, on whichever port they wait, and the
// ports serve the next program.
TEST_F(DriverPorts, ClosingAHandleReleasesItsWaitingRequests) {
  HANDLE server = OpenCom(kFirstCom + 1, FILE_FLAG_OVERLAPPED);  // a second serving program, on COM4
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  ASSERT_EQ(SetReadExtendTimeout(server, INFINITE), 0u) << "wait without a limit";
  // A full queue is what makes the write to index 4 wait. The read needs only an empty port and
  // the unlimited time-out set above.
  ASSERT_EQ(WritePort(server, 4, std::string(VCOM_QUEUE_SIZE, 'a')), 0u);
  Overlapped read(server, IOCTL_VCOM_READ, Request(3, std::string(16, '\0')), true);
  Overlapped write(server, IOCTL_VCOM_WRITE, Request(4, "more"));
  ASSERT_TRUE(read.Waiting());
  ASSERT_TRUE(write.Waiting());
  // Neither request is on COM4, the port this handle opened: they wait on indexes 3 and 4, so the
  // driver has to find them by handle. The events and OVERLAPPED records belong to the test and
  // can still be waited on afterwards.
  CloseHandle(server);
  ASSERT_TRUE(read.Done(10000)) << "the read was released";
  ASSERT_TRUE(write.Done(10000)) << "the write was released";
  EXPECT_EQ(read.Status(), kStatusCancelled);
  EXPECT_EQ(write.Status(), kStatusCancelled);

  ASSERT_EQ(SetReadExtendTimeout(management_, 20000), 0u);
  Overlapped next(management_, IOCTL_VCOM_READ, Request(3, std::string(16, '\0')), true);
  EXPECT_TRUE(next.Waiting()) << "no read of the closed handle holds index 3";
  HANDLE com = OpenCom(kFirstCom + 2);  // index 3's COM side
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  // If the cancelled read were still queued on index 3, it would take these bytes and `next` would
  // go on waiting.
  EXPECT_EQ(WriteCom(com, "next"), 4u);
  ASSERT_TRUE(next.Done(5000));
  EXPECT_EQ(next.Data(), "next");
  CloseHandle(com);
  HANDLE reopened = OpenCom(kFirstCom + 1);
  ASSERT_NE(reopened, INVALID_HANDLE_VALUE);
  // The write matters more than the open, as under Wine a handle opens even when the port refuses
  // it.
  EXPECT_EQ(WriteCom(reopened, "free again"), 10u);
  CloseHandle(reopened);
}

// True when the port refused the handle: Windows fails the open itself; under Wine the handle
// opens and the driver refuses every request made through it.
bool Refused(HANDLE h) {
  // A failed open counts as a refusal only with "access denied"; an error such as a missing port
  // must not pass for one.
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED;
  char byte = 'x';
  DWORD moved = 0;
  // Each call's error is read in the same expression, before the next call can overwrite it. All
  // four checks run whatever the earlier ones gave, and the port counts as refusing only if every
  // one was denied.
  bool write = !WriteFile(h, &byte, 1, &moved, nullptr) && GetLastError() == ERROR_ACCESS_DENIED;
  bool read = !ReadFile(h, &byte, 1, &moved, nullptr) && GetLastError() == ERROR_ACCESS_DENIED;
  DCB dcb = {};
  dcb.DCBlength = sizeof(dcb);
  bool state = !GetCommState(h, &dcb) && GetLastError() == ERROR_ACCESS_DENIED;
  DWORD request[2] = {2, 0};
  bool control = Control(h, IOCTL_VCOM_GET_WRITTEN_COUNT, request, 8, request, 8) == ERROR_ACCESS_DENIED;
  // The handle is used up here, so callers pass a fresh one and must not close it again.
  CloseHandle(h);
  return write && read && state && control;
}

// A port takes one handle at a time, as serial ports do.
TEST_F(DriverPorts, APortTakesOneHandleAtATime) {
  EXPECT_TRUE(Refused(OpenCom(kFirstCom, FILE_FLAG_OVERLAPPED))) << "the management port is held";
  HANDLE first = OpenCom(kFirstCom + 1);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(Refused(OpenCom(kFirstCom + 1)));
  // The call above closed its refused handle. Had that close released the port, this open would be
  // accepted.
  EXPECT_TRUE(Refused(OpenCom(kFirstCom + 1))) << "closing a refused handle frees nothing";
  EXPECT_EQ(WriteCom(first, "still mine"), 10u);
  EXPECT_EQ(ReadPort(management_, 2, 100), "still mine");
  CloseHandle(first);
  HANDLE next = OpenCom(kFirstCom + 1);
  ASSERT_NE(next, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WriteCom(next, "next"), 4u) << "the port is free once its handle closed";
  EXPECT_EQ(ReadPort(management_, 2, 100), "next");
  CloseHandle(next);
}

// Registration takes events only and says so; a refused one keeps the event registered before.
TEST_F(DriverPorts, RegistrationTakesOnlyEvents) {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  char path[MAX_PATH];
  GetTempPathA(MAX_PATH, path);
  strcat(path, "vcom-not-an-event");
  // A valid handle of the wrong kind, so the driver has to check the object's type and not just
  // that the handle exists. The file deletes itself when closed.
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The request carries the handle in a 32-bit word; Windows handles have only 32 significant
  // bits, so the cast loses nothing in a 64-bit program.
  DWORD request[2] = {2, (DWORD)(ULONG_PTR)event};
  ASSERT_EQ(Control(management_, IOCTL_VCOM_REG_EVENT, request, 8, nullptr, 0), 0u);
  for (DWORD code : {IOCTL_VCOM_REG_EVENT, IOCTL_VCOM_REG_SET_EVENT}) {
    request[1] = (DWORD)(ULONG_PTR)file;
    EXPECT_EQ(Control(management_, code, request, 8, nullptr, 0), (DWORD)ERROR_INVALID_HANDLE) << "a file";
    request[1] = (DWORD)(ULONG_PTR)GetCurrentThread();
    EXPECT_EQ(Control(management_, code, request, 8, nullptr, 0), (DWORD)ERROR_INVALID_HANDLE) << "a thread";
  }
  HANDLE com = OpenCom(kFirstCom + 1);
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  WriteCom(com, "x");
  // Data from the COM side signals the event registered first, so the refused registrations did
  // not replace it.
  EXPECT_EQ(WaitForSingleObject(event, 2000), (DWORD)WAIT_OBJECT_0) << "the event registered before";
  CloseHandle(com);
  CloseHandle(file);
  CloseHandle(event);
}

TEST_F(DriverPorts, RegisteredEventsAreSignalled) {
  HANDLE data = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE settings = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // Two separate registrations on index 2: REG_EVENT for data arriving from the COM side,
  // REG_SET_EVENT for changes of the line settings.
  DWORD request[2] = {2, (DWORD)(ULONG_PTR)data};
  ASSERT_EQ(Control(management_, IOCTL_VCOM_REG_EVENT, request, 8, nullptr, 0), 0u);
  request[1] = (DWORD)(ULONG_PTR)settings;
  ASSERT_EQ(Control(management_, IOCTL_VCOM_REG_SET_EVENT, request, 8, nullptr, 0), 0u);
  HANDLE com = OpenCom(kFirstCom + 1);
  ASSERT_NE(com, INVALID_HANDLE_VALUE);
  // Opening the COM side alone must not signal data.
  EXPECT_EQ(WaitForSingleObject(data, 0), (DWORD)WAIT_TIMEOUT);
  WriteCom(com, "x");
  EXPECT_EQ(WaitForSingleObject(data, 2000), (DWORD)WAIT_OBJECT_0);
  DCB dcb = {};
  dcb.DCBlength = sizeof(dcb);
  ASSERT_TRUE(GetCommState(com, &dcb));
  // All four values differ from the 9600 baud, 8 data bits and one stop bit a port starts with, so
  // a reply that still held the defaults would fail below.
  dcb.BaudRate = 19200;
  dcb.StopBits = TWOSTOPBITS;
  dcb.Parity = MARKPARITY;
  dcb.ByteSize = 7;
  ASSERT_TRUE(SetCommState(com, &dcb));
  EXPECT_EQ(WaitForSingleObject(settings, 2000), (DWORD)WAIT_OBJECT_0);

  // Setting the first byte to 2 makes the first little-endian word the port index 2; the rest of
  // the request is zero.
  BYTE param[VCOM_GET_PARAM_SIZE] = {2};
  ASSERT_EQ(Control(management_, IOCTL_VCOM_GET_PARAM, param, sizeof(param), param, sizeof(param)), 0u);
  EXPECT_EQ(*(DWORD*)(param + 4), 19200u);
  EXPECT_EQ(param[32], 2) << "two stop bits";
  EXPECT_EQ(param[33], 3) << "parity mark";
  EXPECT_EQ(param[34], 7) << "data bits";
  // The same settings must also appear in the second control's block, which keeps them at offsets
  // of its own.
  BYTE line[VCOM_SET_PARAM_SIZE] = {2};
  ASSERT_EQ(Control(management_, IOCTL_VCOM_GET_SET_PARAM, line, sizeof(line), line, sizeof(line)), 0u);
  EXPECT_EQ(line[VCOM_SET_PARAM_LINE], 2) << "two stop bits";
  EXPECT_EQ(line[VCOM_SET_PARAM_LINE + 1], 3) << "parity mark";
  EXPECT_EQ(line[VCOM_SET_PARAM_LINE + 2], 7) << "data bits";

  request[1] = 0;
  EXPECT_EQ(Control(management_, IOCTL_VCOM_UNREG_EVENT, request, 8, nullptr, 0), 0u);
  // The event is manual-reset and still signalled from "x"; without this reset the wait below
  // would succeed even though the unregistering worked.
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
  // Nothing opens COM6 in this test, so the 5 bytes stay queued and both queries below can count
  // them.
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
  // The parameter block reports the same figure as the written count: 5 bytes held for the COM
  // side.
  EXPECT_EQ(*(DWORD*)(block + VCOM_SET_PARAM_HELD_FOR_COM), 5u);
}

}  // namespace

namespace {

// Finds the Ports-class device of `friendlyName` and calls the class installer on it.
bool CallInstaller(const std::string& friendlyName, DI_FUNCTION function) {
  // Stays false both when no device has the name and when the installer fails, so a false result
  // doesn't tell the two apart.
  bool called = false;
  PortsClassDevices devices;
  devices.ForEachFriendlyName([&](DWORD, const char* name, SP_DEVINFO_DATA* device) {
    if (friendlyName != name) return true;
    // Has to run inside the callback: the device record is valid only together with the set that
    // `devices` holds.
    called = SetupDiCallClassInstaller(function, devices.Set(), device) != FALSE;
    return false;
  });
  return called;
}

// Polls for effects the driver brings about after the triggering call has returned. It waits up to
// 100 times 100 ms, about 10 seconds, and checks once more after the last pause.
bool WaitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 100; ++i) {
    if (condition()) return true;
    Sleep(100);
  }
  return condition();
}

TEST(PortsInstaller, ReinstallKeepsNumbersAndANewDeviceGetsTheNextOne) {
  ASSERT_EQ(testreg::RunSibling("vcomsetup.exe", "install winxp\\vcom.inf 1"), 0);
  std::vector<std::string> names = testdev::FriendlyNames();
  // The bound is inclusive on purpose: the four existing ports COM3 to COM6 plus the new COM7 make
  // five names.
  for (int n = kFirstCom; n <= kFirstCom + kPorts; ++n) {
    std::string com = "COM" + std::to_string(n);
    EXPECT_NE(std::find(names.begin(), names.end(), "vcom Device (" + com + ")"), names.end()) << com;
  }
  // The new device takes the next index along with the next number: index 5, COM7.
  EXPECT_EQ(testdev::MapValue("\\Device\\vcomDevice5"), "COM7");
  EXPECT_TRUE(testdev::DatabaseHas(7));
}

TEST(PortsInstaller, RemovalReleasesTheNumber) {
  ASSERT_TRUE(CallInstaller("vcom Device (COM6)", DIF_REMOVE));
  EXPECT_FALSE(testdev::DatabaseHas(6));
  EXPECT_TRUE(testdev::DatabaseHas(5));
  std::vector<std::string> names = testdev::FriendlyNames();
  EXPECT_EQ(std::find(names.begin(), names.end(), "vcom Device (COM6)"), names.end());
  // The driver is told too: its map value and DOS name go.
  EXPECT_TRUE(WaitFor([] { return testdev::MapValue("\\Device\\vcomDevice4").empty(); }));
  // QueryDosDeviceA returns 0 once the name is undefined. This is polled because the driver drops
  // the name on its own time, not within the installer call.
  EXPECT_TRUE(WaitFor([] {
    char target[300];
    return !QueryDosDeviceA("COM6", target, sizeof(target));
  }));
}

// A port moved away from the name it started with leaves that name alone when its device goes,
// once another port carries it: COM6 moves to COM255, a new port gets COM6, COM255 is removed.
TEST(PortsInstaller, RemovedPortKeepsOffTheNameItStartedWith) {
  NimbrelDll dll;
  ASSERT_EQ(dll.ChangeComNumber(6, 255), 0u);
  // The rename must have given up COM6, or the install below could not hand that number to the new
  // port.
  ASSERT_EQ(DosTarget("COM6"), "");
  ASSERT_EQ(testreg::RunSibling("vcomsetup.exe", "install winxp\\vcom.inf 1"), 0);
  ASSERT_EQ(DosTarget("COM6"), "\\Device\\vcomDevice5") << "the new port took the number";

  // Opened on COM3, a port that stays, so the driver can be asked about indexes 4 and 5 while the
  // other port is removed.
  HANDLE server = OpenCom(kFirstCom, FILE_FLAG_OVERLAPPED);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  EXPECT_EQ(UninstallVirtualCom(255), 1);
  // Writing to index 4 starts to fail once the driver has dropped the port. Only after that does
  // the check of COM6 mean anything, as an earlier look could come before the driver's own
  // clean-up.
  EXPECT_TRUE(WaitFor([&] { return WritePort(server, 4, "x") != 0; })) << "the driver removed index 4";
  EXPECT_EQ(DosTarget("COM6"), "\\Device\\vcomDevice5");
  // The name must still work and not just exist: data sent to index 5 has to arrive at COM6.
  EXPECT_EQ(Delivered(server, 5, 6, "new port"), "new port");
  CloseHandle(server);
}

// Requests that name the index of a port being added while its device is installed: the driver
// does not take the half-made port for a port (it answers "no such port" until the port is up).
TEST(PortsInstaller, RequestsDuringAnInstallFindNoHalfMadePort) {
  std::atomic<bool> installing(true);
  std::atomic<int> answered(0), wrong(0);
  std::vector<std::thread> requesters;
  // Three requesters on COM3 to COM5, one port each because a port takes a single handle.
  for (int i = 0; i < kPorts - 1; ++i) {
    HANDLE server = OpenCom(kFirstCom + i, FILE_FLAG_OVERLAPPED);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    // `server` is captured by value because it changes with each pass of the loop. The atomics are
    // shared by reference, which holds because the threads are joined before these variables go
    // out of scope.
    requesters.emplace_back([&, server] {
      while (installing) {
        BYTE block[VCOM_SET_PARAM_SIZE] = {5};  // the index the new port takes
        // Errors are expected until the port is up and are not counted; only a successful answer
        // is examined.
        if (Control(server, IOCTL_VCOM_GET_SET_PARAM, block, sizeof(block), block, sizeof(block)) == 0) {
          ++answered;
          // A finished port reports 9600 baud and 8 data bits, so any other values in a successful
          // answer come from a port still being set up.
          if (*(DWORD*)(block + VCOM_SET_PARAM_BAUD) != 9600 || block[VCOM_SET_PARAM_LINE + 2] != 8) ++wrong;
        }
      }
      CloseHandle(server);
    });
  }
  int installed = testreg::RunSibling("vcomsetup.exe", "install winxp\\vcom.inf 1");
  // The flag is cleared and the threads joined before the install's result is asserted: a fatal
  // assertion returns from the test, and destroying threads that are still joinable would end the
  // whole program.
  installing = false;
  for (std::thread& t : requesters) t.join();
  ASSERT_EQ(installed, 0);
  EXPECT_EQ(wrong, 0) << "answers from a port not made yet, of " << answered;
  // COM3 can be opened again because its requester closed the handle before it was joined.
  HANDLE server = OpenCom(kFirstCom, FILE_FLAG_OVERLAPPED);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Delivered(server, 5, 7, "served"), "served") << "the new port, COM7";
  CloseHandle(server);
}

TEST(PortsInstaller, OtherRequestsChangeNothing) {
  // A port of another service, so the installer is tried on a device that isn't the driver's as
  // well as on one that is.
  ASSERT_TRUE(testdev::AddPortDevice({"Communications Port (COM2)", "COM2", "", "Serial"}));
  std::vector<BYTE> before = testreg::ReadValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue);
  // The result is ignored: whether the installer accepts the request doesn't matter here, only
  // that it leaves the numbers alone.
  CallInstaller("Communications Port (COM2)", DIF_PROPERTYCHANGE);
  CallInstaller("vcom Device (COM4)", DIF_PROPERTYCHANGE);
  // Compares the raw database value, so a change to any number's bit would show, not only to COM2
  // or COM4.
  EXPECT_EQ(testreg::ReadValue(HKEY_LOCAL_MACHINE, kPortDbArbiterKey, kPortDbValue), before);
  EXPECT_EQ(testdev::PortNameOf("vcom Device (COM4)"), "COM4");
}

}  // namespace
