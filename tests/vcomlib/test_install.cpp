// Driver installation from the package beside the program and the management port of InitDevice,
// in sessions that start without driver ports (only the Ports class installer is registered).
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>

#include "device_fixture.h"
#include "driver_ports.h"
#include "install_steps.h"
#include "management.h"
#include "nimbrel.h"
#include "synchronous_reenumeration.h"

namespace {

int CountVirtualPortDevices() { return testdev::CountNamesContaining("vcom Device"); }

std::string ProgramDirectory() {
  char path[MAX_PATH];
  GetModuleFileNameA(NULL, path, MAX_PATH);
  *strrchr(path, '\\') = '\0';
  return path;
}

// The library meets a new device's port when its re-enumeration returns, as on Windows: without
// that, a pass under load would not see the port of the previous one and make another device.
class Install : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(reenumeration_.Installed()); }
  const testdev::SynchronousReenumeration reenumeration_{GetModuleHandleA(nullptr)};
};

// Under Wine a port handle closed before the driver handled its open is closed for the driver
// only after what the program sent since: on a busy machine after the next open of the port and
// that handle's first request, which the driver refuses as a second handle. While this object
// lives, every close of a COM port handle reaches the driver `delay` milliseconds late, so that
// this happens on every run.
class LatePortCloses {
 public:
  explicit LatePortCloses(DWORD delay)
      : open_(GetModuleHandleA(nullptr), "kernel32.dll", "CreateFileA", (void*)&Open),
        close_(GetModuleHandleA(nullptr), "kernel32.dll", "CloseHandle", (void*)&Close) {
    delay_ = delay;
    if (open_.Installed()) open_original_ = open_.Original<OpenFn>();
    if (close_.Installed()) close_original_ = close_.Original<CloseFn>();
  }
  ~LatePortCloses() { Settle(); }
  bool Installed() const { return open_.Installed() && close_.Installed(); }
  // Waits until every close held back has been made.
  void Settle() const {
    while (pending_ > 0) Sleep(10);
  }

 private:
  typedef HANDLE(WINAPI* OpenFn)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
  typedef BOOL(WINAPI* CloseFn)(HANDLE);

  static HANDLE WINAPI Open(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                            DWORD disposition, DWORD flags, HANDLE templateFile) {
    HANDLE file = open_original_(path, access, share, security, disposition, flags, templateFile);
    if (file != INVALID_HANDLE_VALUE && path && !strncmp(path, "\\\\.\\COM", 7)) {
      std::lock_guard<std::mutex> lock(mutex_);
      ports_.insert(file);
    }
    return file;
  }
  static BOOL WINAPI Close(HANDLE handle) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!ports_.erase(handle)) return close_original_(handle);
    }
    InterlockedIncrement(&pending_);
    HANDLE later = CreateThread(nullptr, 0, &CloseLater, handle, 0, nullptr);
    if (!later) CloseLater(handle);
    else close_original_(later);
    return TRUE;
  }
  static DWORD WINAPI CloseLater(void* handle) {
    Sleep(delay_);
    close_original_((HANDLE)handle);
    InterlockedDecrement(&pending_);
    return 0;
  }

  static inline OpenFn open_original_ = nullptr;
  static inline CloseFn close_original_ = nullptr;
  static inline DWORD delay_ = 0;
  static inline volatile LONG pending_ = 0;
  static inline std::mutex mutex_;
  static inline std::set<HANDLE> ports_;
  testhook::ImportHook open_;
  testhook::ImportHook close_;
};

// Writes `text` to the COM side of the management port (index 1) and reads it there through the
// management handle: the port takes one handle at a time.
std::string ThroughManagementPort(const std::string& text) {
  unsigned long length = (unsigned long)text.size();
  if (WriteToCom(1, &length, (unsigned char*)text.data()) != 0) return "";
  char received[100] = {};
  DWORD got = 0;
  OVERLAPPED ov = {};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!ReadFile(ManagementHandle, received, sizeof(received), &got, &ov) && GetLastError() == ERROR_IO_PENDING)
    GetOverlappedResult(ManagementHandle, &ov, &got, TRUE);
  CloseHandle(ov.hEvent);
  return std::string(received, got);
}

bool WaitFor(bool (*condition)()) {
  for (int i = 0; i < 100; ++i) {
    if (condition()) return true;
    Sleep(100);
  }
  return condition();
}

TEST_F(Install, FirstCallInstallsAndTakesTheHighestFreeNumberThenOnlyUpdates) {
  ASSERT_EQ(CountVirtualPortDevices(), 0);
  int reboot = 0;
  EXPECT_EQ(InitDevice(&reboot), 0);
  EXPECT_EQ(GetManageComNumber(), 255) << "the new port moved to the highest free number";
  EXPECT_EQ(CountVirtualPortDevices(), 1);
  EXPECT_EQ(testdev::MapValue("\\Device\\vcomDevice1"), "COM255");
  EXPECT_TRUE(IsVirtualCom(255));
  HANDLE first = ManagementHandle;
  ASSERT_NE(first, INVALID_HANDLE_VALUE);

  EXPECT_EQ(InitDevice(&reboot), 0);
  EXPECT_EQ(ManagementHandle, first) << "the port is kept";
  EXPECT_EQ(CountVirtualPortDevices(), 1) << "the second call only updates";
  EXPECT_EQ(stdInitDevice(), 0);
  EXPECT_EQ(CountVirtualPortDevices(), 1);

  EXPECT_EQ(ThroughManagementPort("through the new port"), "through the new port");
}

// The search's and the move's checks open the port and close it at once. When those closes
// reach the driver only after the check of the moved port has opened it and asked it, that check
// is refused; the port is asked again and taken: no second device, no restart.
TEST_F(Install, MovedPortIsTakenWhenTheChecksCloseLate) {
  LatePortCloses late(200);
  ASSERT_TRUE(late.Installed());
  int reboot = 0;
  EXPECT_EQ(InitDevice(&reboot), 0);
  EXPECT_EQ(reboot, 0);
  EXPECT_EQ(GetManageComNumber(), 255);
  EXPECT_EQ(CountVirtualPortDevices(), 1) << "no second device";
  late.Settle();
  EXPECT_EQ(ThroughManagementPort("after late closes"), "after late closes");
}

// The management port stops being a virtual port: its serial device map value goes, while its
// device stays (removing the device: RemovedPortsCanBeInstalledAgainInTheSameProcess).
TEST_F(Install, PortThatIsNoLongerVirtualIsNoticedAndReplaced) {
  int reboot = 0;
  ASSERT_EQ(InitDevice(&reboot), 0);
  ASSERT_EQ(GetManageComNumber(), 255);
  HANDLE first = ManagementHandle;
  testreg::DeleteValue(HKEY_LOCAL_MACHINE, SERIAL_DEVICE_MAP_KEY, "\\Device\\vcomDevice1");
  ASSERT_FALSE(IsVirtualComV2(255));
  reenumeration_.ExpectDevicesWithoutPort(1);
  EXPECT_EQ(InitDevice(&reboot), 0);
  EXPECT_NE(ManagementHandle, INVALID_HANDLE_VALUE);
  EXPECT_NE(ManagementHandle, first);
  EXPECT_EQ(GetManageComNumber(), 254) << "a new device's port, moved up to the highest free number";
  EXPECT_EQ(CountVirtualPortDevices(), 2);
}

// Install, remove every virtual port, install again, all in one process (as with the
// installer's buttons): the removed management port's name must not stay behind, or the move
// of the new port to the highest free number would fail and every pass make one more device.
TEST_F(Install, RemovedPortsCanBeInstalledAgainInTheSameProcess) {
  int reboot = 0;
  ASSERT_EQ(InitDevice(&reboot), 0);
  ASSERT_EQ(GetManageComNumber(), 255);
  ASSERT_EQ(testdrv::DosTarget("COM255"), "\\Device\\vcomDevice1") << "the name the move defined";

  EXPECT_EQ(UninstallVirtualCom(0), 1);
  EXPECT_EQ(CountVirtualPortDevices(), 0);
  EXPECT_EQ(testdrv::DosTarget("COM255"), "") << "the removed port's name";

  reboot = 0;
  EXPECT_EQ(InitDevice(&reboot), 0);
  EXPECT_EQ(reboot, 0);
  EXPECT_EQ(GetManageComNumber(), 255);
  EXPECT_EQ(CountVirtualPortDevices(), 1);
  EXPECT_TRUE(IsVirtualCom(255));
}

// Every number is taken: the class installer numbers none of the new devices, so no port comes
// up and none needs a restart. Installing nothing usable is a failure, not a success.
TEST_F(Install, NoFreeNumberCreatesADevicePerPassAndReportsTheFailure) {
  std::vector<int> all;
  for (int n = 1; n <= 256; ++n) all.push_back(n);
  testdev::SetDatabase(all);
  int reboot = 0;
  EXPECT_EQ(InitDevice(&reboot), ERROR_FILE_NOT_FOUND) << "no port to open";
  EXPECT_EQ(reboot, 0);
  EXPECT_EQ(GetManageComNumber(), 0);
  EXPECT_EQ(ManagementHandle, INVALID_HANDLE_VALUE);
  EXPECT_EQ(testdev::CountClassDevices(), 3) << "one device per pass";
}

TEST_F(Install, ProgramPathWithoutBackslashInstallsNothing) {
  unsigned long error = 0;
  EXPECT_EQ(InstallFromProgramPath("vcomlib.exe", "vista", false, &error), 2);
  EXPECT_EQ(error, (unsigned long)ERROR_FILE_NOT_FOUND);
  error = 0;
  EXPECT_EQ(InstallFromProgramPath((ProgramDirectory() + "\\x.exe").c_str(), "win95", false, &error), 2)
      << "no such package directory";
  EXPECT_EQ(error, (unsigned long)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(CountVirtualPortDevices(), 0);
  EXPECT_EQ(InstallFromProgramPath((ProgramDirectory() + "\\x.exe").c_str(), "winxp", false), 0);
  EXPECT_TRUE(WaitFor([] { return CountVirtualPortDevices() == 1; }));
}

// The package directory of each Windows version: a program in a directory of its own that holds
// `packageDirectory` only, run with Wine's version `wineVersion`.
struct VersionCase {
  const char* name;
  const char* wineVersion;
  // Windows 10 reports 10.0 only to programs that declare its support, 6.2 to the others.
  bool declaresWindows10;
  const char* packageDirectory;
  int expectedExit;  // the management port, or 1000 + InitDevice's error
};

const int kNoPackage = 1000 + ERROR_FILE_NOT_FOUND;

int RunProbe(const VersionCase& c, const char* arguments = "") {
  std::string bin = ProgramDirectory();
  std::string dir = std::string("C:\\probe_") + c.name;
  std::string exe = std::string("probe_") + c.name + ".exe";
  CreateDirectoryA(dir.c_str(), nullptr);
  if (c.packageDirectory) {
    CreateDirectoryA((dir + "\\" + c.packageDirectory).c_str(), nullptr);
    for (const char* file : {"vcom.inf", "vcomdrv.sys"})
      if (!CopyFileA((bin + "\\winxp\\" + file).c_str(), (dir + "\\" + c.packageDirectory + "\\" + file).c_str(),
                     FALSE))
        return -1;
  }
  const char* probe = c.declaresWindows10 ? "\\install_probe10.exe" : "\\install_probe.exe";
  if (!CopyFileA((bin + probe).c_str(), (dir + "\\" + exe).c_str(), FALSE) ||
      !CopyFileA((bin + "\\Nimbrel.dll").c_str(), (dir + "\\Nimbrel.dll").c_str(), FALSE))
    return -1;
  std::string key = "Software\\Wine\\AppDefaults\\" + exe;
  if (!testreg::WriteText(HKEY_CURRENT_USER, key.c_str(), "Version", c.wineVersion)) return -1;
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  std::string command = "\"" + dir + "\\" + exe + "\" " + arguments;
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup, &process))
    return -1;
  WaitForSingleObject(process.hProcess, 120000);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return (int)code;
}

class InstallVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(InstallVersion, InstallsFromItsOwnPackageDirectory) {
  EXPECT_EQ(RunProbe(GetParam()), GetParam().expectedExit);
  EXPECT_EQ(CountVirtualPortDevices(), GetParam().expectedExit == kNoPackage ? 0 : 1);
}

// Versions without a package: the installation step reports 0 and clears the reboot flag.
TEST_P(InstallVersion, EnumerationWithoutPackageClearsTheFlag) {
  EXPECT_EQ(RunProbe(GetParam(), "enumerate"), 0);
  EXPECT_EQ(CountVirtualPortDevices(), 0);
}

// Every NT 6.x version installs from "vista"; 10.0, and versions whose directory is missing, not:
// InitDevice reports the missing package.
INSTANTIATE_TEST_SUITE_P(Versions, InstallVersion,
                         ::testing::Values(VersionCase{"win2k", "win2k", false, "win2000", 255},
                                           VersionCase{"winxp", "winxp", false, "winxp", 255},
                                           VersionCase{"win2003", "win2003", false, "win2003", 255},
                                           VersionCase{"vista", "vista", false, "vista", 255},
                                           VersionCase{"win7", "win7", false, "vista", 255},
                                           VersionCase{"win8", "win8", false, "vista", 255},
                                           VersionCase{"win10as62", "win10", false, "vista", 255},
                                           VersionCase{"win7", "win7", false, "winxp", kNoPackage},
                                           VersionCase{"win98", "win98", false, "winxp", kNoPackage},
                                           VersionCase{"win10", "win10", true, "vista", kNoPackage},
                                           VersionCase{"winxp", "winxp", false, nullptr, kNoPackage}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                           const char* package = info.param.packageDirectory;
                           return std::string(info.param.name) + "_" + (package ? package : "none");
                         });

}  // namespace
