// The installer's buttons on the real Nimbrel.dll, in Wine sessions in which the driver stand-in
// has installed four driver ports (COM3 to COM6); restarts go to the recording seam.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "import_hook.h"
#include "nimbrel.h"
#include "os_family.h"
#include "resource.h"
#include "restart_recorder.h"
#include "synchronous_reenumeration.h"
#include "uidriver/uidriver.h"
#include "vandor_test_support.h"

namespace ui = uidriver;
using namespace vandortest;

namespace {

// The library meets its new devices' ports when its re-enumeration returns, as on Windows.
const testdev::SynchronousReenumeration g_reenumeration(GetModuleHandleA("Nimbrel.dll"));

// Clicks a button of the main dialog and answers the message box; returns its text.
std::string ClickAndAnswer(int buttonId, int answer, bool* buttonEnabled = nullptr) {
  std::string text;
  RunMainDialog([&](HWND dialog) {
    if (buttonEnabled) *buttonEnabled = ui::IsEnabled(ui::Control(dialog, buttonId));
    if (buttonEnabled && !*buttonEnabled) return;
    ui::ClickId(dialog, buttonId);
    ui::MessageBoxInfo box = ui::WaitForMessageBox(30000);  // the library works on the UI thread
    text = box.text;
    ui::AnswerMessageBox(box, answer);
  });
  return text;
}

int VirtualPortCount() {
  unsigned char table[255] = {};
  if (!GetComInfo(table, 255)) return -1;
  int count = 0;
  for (unsigned char status : table)
    if (status == COMINFO_VIRTUAL || status == COMINFO_DEVICE_ONLY) ++count;
  return count;
}

TEST(VandorOnNimbrel, InstallWithDriverPortsPresentReportsSuccess) {
  ASSERT_EQ(4, VirtualPortCount());
  EXPECT_EQ(Tr("Virtual serial port driver install successfully.", "虚拟串口驱动程序安装成功"),
            ClickAndAnswer(IDC_INSTALL_DRIVER, IDOK));
  EXPECT_NE(0, GetManageComNumber()) << "the library holds a management port";
  EXPECT_TRUE(RestartRequests().empty());
}

// Every COM number is taken in the database: the library installs the driver on new devices
// while the four virtual ports exist, which needs a restart; the installer asks, and Yes restarts.
TEST(VandorOnNimbrel, InstallThatNeedsARestartAsksAndRestartsOnYes) {
  ASSERT_EQ(4, VirtualPortCount());
  HKEY arbiter;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\COM Name Arbiter",
                                           0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &arbiter, nullptr));
  std::vector<BYTE> allTaken(32, 0xFF);
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(arbiter, "ComDB", 0, REG_BINARY, allTaken.data(), 32));
  RegCloseKey(arbiter);
  EXPECT_EQ(Tr("Virtual serial port driver install successfully. But you need reboot, reboot now?",
               "虚拟串口驱动程序安装成功，但需重新启动，是否现在重新启动？"),
            ClickAndAnswer(IDC_INSTALL_DRIVER, IDYES));
  EXPECT_EQ(std::vector<UINT>{EWX_REBOOT | EWX_FORCEIFHUNG}, RestartRequests());
}

// A first installation: the library creates a driver device from the package beside the program
// and opens its port.
TEST(VandorOnNimbrel, FirstInstallationCreatesAPortAndReportsSuccess) {
  ASSERT_TRUE(g_reenumeration.Installed());
  ASSERT_EQ(0, VirtualPortCount());
  EXPECT_EQ(Tr("Virtual serial port driver install successfully.", "虚拟串口驱动程序安装成功"),
            ClickAndAnswer(IDC_INSTALL_DRIVER, IDOK));
  EXPECT_GE(VirtualPortCount(), 1);
  EXPECT_NE(0, GetManageComNumber());
  EXPECT_TRUE(RestartRequests().empty());
}

// A new user's round in one run of the program: install, remove every virtual port, install
// again. The removed management port's number is free again, and the new port moves there.
TEST(VandorOnNimbrel, InstallRemoveAllAndInstallAgainInOneRun) {
  ASSERT_TRUE(g_reenumeration.Installed());
  ASSERT_EQ(0, VirtualPortCount());
  std::vector<std::string> texts;
  RunMainDialog([&](HWND dialog) {
    for (int button : {IDC_INSTALL_DRIVER, IDC_REMOVE_ALL_PORTS, IDC_INSTALL_DRIVER}) {
      ui::ClickId(dialog, button);
      ui::MessageBoxInfo box = ui::WaitForMessageBox(30000);
      texts.push_back(box.text);
      ui::AnswerMessageBox(box, IDOK);
    }
  });
  const std::string installed = Tr("Virtual serial port driver install successfully.", "虚拟串口驱动程序安装成功");
  const std::string removed = Tr("Remove all virtual serial port successfully.", "删除虚拟串口成功");
  EXPECT_EQ((std::vector<std::string>{installed, removed, installed}), texts);
  EXPECT_EQ(255, GetManageComNumber());
  EXPECT_EQ(1, VirtualPortCount()) << "one new port, no device per failed pass";
  EXPECT_TRUE(RestartRequests().empty());
}

TEST(VandorOnNimbrel, DriverRemovalRemovesThePortsAndNoKeepsTheComputerRunning) {
  ASSERT_EQ(4, VirtualPortCount());
  EXPECT_EQ(Tr("Uninstall virtual serial port driver successfully.But you need reboot, reboot now?",
               "卸载虚拟串口驱动成功，但需重新启动，是否现在重新启动？"),
            ClickAndAnswer(IDC_UNINSTALL_DRIVER, IDNO));
  EXPECT_EQ(0, VirtualPortCount());
  EXPECT_TRUE(RestartRequests().empty());
}

// Another driver's port: only the system-wide removal takes it.
const char kUsbPort[] = "USB Serial Port (COM7)";

TEST(VandorOnNimbrel, RemoveAllVirtualPortsReportsSuccess) {
  ASSERT_EQ(4, VirtualPortCount());
  ASSERT_TRUE(testdev::AddPortDevice({kUsbPort, "COM7", "", "usbser"}));
  EXPECT_EQ(Tr("Remove all virtual serial port successfully.", "删除虚拟串口成功"),
            ClickAndAnswer(IDC_REMOVE_ALL_PORTS, IDOK));
  EXPECT_EQ(0, VirtualPortCount());
  EXPECT_EQ(1, testdev::CountNamesContaining(kUsbPort)) << "another driver's port stays";
}

TEST(VandorOnNimbrel, SystemWideRemovalReportsSuccess) {
  ASSERT_EQ(4, VirtualPortCount());
  ASSERT_TRUE(testdev::AddPortDevice({kUsbPort, "COM7", "", "usbser"}));
  EXPECT_EQ(Tr("Remove all virtual serial port successfully.", "删除虚拟串口成功"),
            ClickAndAnswer(IDC_REMOVE_ALL_PORTS_SYSTEM, IDOK));
  EXPECT_EQ(0, VirtualPortCount());
  EXPECT_EQ(0, testdev::CountNamesContaining(kUsbPort)) << "the system-wide removal takes it too";
}

// Without administrator rights the class installer refuses its work: it registers no new device
// and removes none.
testhook::ImportHook* g_classInstaller = nullptr;
DI_FUNCTION g_refusedFunction = 0;
BOOL WINAPI RefusingClassInstaller(DI_FUNCTION function, HDEVINFO set, SP_DEVINFO_DATA* device) {
  if (function == g_refusedFunction) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  typedef BOOL(WINAPI * Fn)(DI_FUNCTION, HDEVINFO, SP_DEVINFO_DATA*);
  return g_classInstaller->Original<Fn>()(function, set, device);
}

// Refuses `function` in Nimbrel.dll's calls of the class installer for the life of the object.
class RefusingClassInstallerHook {
 public:
  explicit RefusingClassInstallerHook(DI_FUNCTION function)
      : hook_(GetModuleHandleA("Nimbrel.dll"), "setupapi.dll", "SetupDiCallClassInstaller",
              (void*)&RefusingClassInstaller) {
    g_classInstaller = &hook_;
    g_refusedFunction = function;
  }
  ~RefusingClassInstallerHook() { g_refusedFunction = 0; }
  bool Installed() const { return hook_.Installed(); }

 private:
  testhook::ImportHook hook_;
};

TEST(VandorOnNimbrel, RemovalThatRemovesNothingReportsTheFailure) {
  ASSERT_EQ(4, VirtualPortCount());
  RefusingClassInstallerHook refusing(DIF_REMOVE);
  ASSERT_TRUE(refusing.Installed());
  for (int button : {IDC_REMOVE_ALL_PORTS, IDC_REMOVE_ALL_PORTS_SYSTEM}) {
    SCOPED_TRACE(button);
    EXPECT_EQ(Tr("Remove all virtual serial port failed.", "删除虚拟串口失败"), ClickAndAnswer(button, IDOK));
    EXPECT_EQ(4, testdev::CountNamesContaining("vcom Device"));
  }
  EXPECT_EQ(Tr("Uninstall virtual serial port driver failed.", "卸载虚拟串口驱动失败"),
            ClickAndAnswer(IDC_UNINSTALL_DRIVER, IDOK));
  EXPECT_EQ(4, testdev::CountNamesContaining("vcom Device"));
  EXPECT_TRUE(RestartRequests().empty());
}

// A first installation that the class installer refuses installs nothing: the installer says
// so, and no management port is held.
TEST(VandorOnNimbrel, InstallThatTheClassInstallerRefusesReportsTheFailure) {
  ASSERT_TRUE(g_reenumeration.Installed());
  ASSERT_EQ(0, VirtualPortCount());
  RefusingClassInstallerHook refusing(DIF_REGISTERDEVICE);
  ASSERT_TRUE(refusing.Installed());
  EXPECT_EQ(Tr("Virtual serial port driver install failed.", "虚拟串口驱动程序安装失败"),
            ClickAndAnswer(IDC_INSTALL_DRIVER, IDOK));
  EXPECT_EQ(0, testdev::CountClassDevices());
  EXPECT_EQ(0, GetManageComNumber());
  EXPECT_TRUE(RestartRequests().empty());
}

// Under Wine's per-program version win98: the library removes nothing there and answers 0.
TEST(VandorOnNimbrelWin9x, RemoveAllIsDisabledAndSystemWideReportsTheFailure) {
  ASSERT_TRUE(IsWindows9x()) << "the run sets the win98 version";
  bool enabled = true;
  ClickAndAnswer(IDC_REMOVE_ALL_PORTS, IDOK, &enabled);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(Tr("Remove all virtual serial port failed.", "删除虚拟串口失败"),
            ClickAndAnswer(IDC_REMOVE_ALL_PORTS_SYSTEM, IDOK));
}

}  // namespace
