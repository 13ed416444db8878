// The DOS names a port removal undefines, on the test session's driver ports COM3 to COM6
// (indexes 1 to 4): only the removed port's own definitions of its name, never a definition that
// leads elsewhere, however the name's targets stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "driver_ports.h"
#include "import_hook.h"
#include "nimbrel.h"

namespace {

std::string DeviceObject(int index) { return "\\Device\\vcomDevice" + std::to_string(index); }

class RemovalDosNames : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(testdev::CountNamesContaining("vcom Device"), testdrv::kPorts); }
};

// A removed port's "PortName" that names a definition leading elsewhere: to another device, to a
// name of the driver's prefix without a number, or to the port that holds that number now.
TEST_F(RemovalDosNames, NamesThatLeadElsewhereStay) {
  struct Case {
    const char* what;
    int removed;           // the COM number of the virtual port device that is removed
    const char* portName;  // its "PortName"
    const char* defined;   // a definition of that name made first (nullptr: the driver's own)
    std::string target;    // what the name must lead to afterwards
  } cases[] = {
      {"a definition to another device", 40, "COM40", "\\Device\\Null", "\\Device\\Null"},
      {"a definition to the prefix without a number", 41, "COM41", "\\Device\\vcomDeviceX", "\\Device\\vcomDeviceX"},
      {"the name of a port that stays", 42, "COM4", nullptr, DeviceObject(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string friendly = "vcom Device (COM" + std::to_string(c.removed) + ")";
    ASSERT_TRUE(testdev::AddPortDevice({friendly, c.portName, "", "vcomdrv"}));
    if (c.defined) {
      ASSERT_TRUE(DefineDosDeviceA(DDD_RAW_TARGET_PATH, c.portName, c.defined));
    }
    EXPECT_EQ(UninstallVirtualCom(c.removed), 1);
    EXPECT_EQ(testdev::CountNamesContaining(friendly.c_str()), 0) << "the device went";
    EXPECT_EQ(testdrv::DosTarget(c.portName), c.target);
  }
}

// A port that a rename moved to COM200 is given COM4, the number of the port of index 2, by the
// device manager. Its removal must leave COM4 to that port.
TEST_F(RemovalDosNames, APortGivenTheNumberOfAnotherLeavesItsName) {
  ASSERT_EQ(ChangeComNumber(3, 200), 0u);
  ASSERT_EQ(testdrv::DosTarget("COM200"), DeviceObject(1));
  ASSERT_TRUE(testdev::SetPortNameOf("vcom Device (COM200)", "COM4"));
  EXPECT_EQ(UninstallVirtualCom(200), 1);
  EXPECT_EQ(testdev::CountNamesContaining("vcom Device (COM200)"), 0);
  EXPECT_EQ(testdrv::DosTarget("COM4"), DeviceObject(2)) << "the port that stays keeps its name";
}

// Windows stacks the definitions of a name, which Wine refuses (a second definition fails with
// 183): the removal's calls of QueryDosDeviceA and DefineDosDeviceA are served here from a
// stacked list of targets for one name, as Windows keeps it.
struct StackedName {
  std::string name;
  std::vector<std::string> targets;  // most recent first
  bool undefinesChangeNothing = false;
  std::vector<std::string> removals;  // "<flags>:<target>" of each undefine asked for
};
StackedName g_stacked;
testhook::ImportHook* g_queryHook = nullptr;
testhook::ImportHook* g_defineHook = nullptr;

DWORD WINAPI StackedQuery(LPCSTR name, LPSTR buffer, DWORD size) {
  if (!name || g_stacked.name != name) {
    typedef DWORD(WINAPI * Fn)(LPCSTR, LPSTR, DWORD);
    return g_queryHook->Original<Fn>()(name, buffer, size);
  }
  std::string list;
  for (const std::string& target : g_stacked.targets) list += target + '\0';
  list += '\0';
  if (g_stacked.targets.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (list.size() > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(buffer, list.data(), list.size());
  return (DWORD)list.size();
}

BOOL WINAPI StackedDefine(DWORD flags, LPCSTR name, LPCSTR target) {
  if (!name || g_stacked.name != name) {
    typedef BOOL(WINAPI * Fn)(DWORD, LPCSTR, LPCSTR);
    return g_defineHook->Original<Fn>()(flags, name, target);
  }
  if (!(flags & DDD_REMOVE_DEFINITION) || g_stacked.removals.size() >= 50) return FALSE;  // no endless loop
  g_stacked.removals.push_back(std::to_string(flags) + ":" + (target ? target : ""));
  if (g_stacked.undefinesChangeNothing || g_stacked.targets.empty()) return TRUE;
  std::vector<std::string>& targets = g_stacked.targets;
  if ((flags & DDD_EXACT_MATCH_ON_REMOVE) && target) {
    auto match = std::find(targets.begin(), targets.end(), target);
    if (match == targets.end()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return FALSE;
    }
    targets.erase(match);
  } else {
    targets.erase(targets.begin());  // the most recent definition
  }
  return TRUE;
}

// Each case on a driver port of its own (COM3 to COM6, indexes 1 to 4), moved by a rename (which
// records the port's own device object) and then seen under a stacked list of targets.
TEST_F(RemovalDosNames, StackedDefinitionsLoseOnlyTheRemovedPortsOwn) {
  const std::string kOwn = "<own>";
  const std::string other = DeviceObject(9);
  std::vector<std::string> longList(20, other);  // more than one read of 300 characters
  std::vector<std::string> longListThenOwn = longList;
  longListThenOwn.push_back(kOwn);
  struct Case {
    const char* what;
    std::vector<std::string> targets;
    bool undefinesChangeNothing;
    std::vector<std::string> left;
    size_t removals;
  } cases[] = {
      {"another port's definition on top of the own", {other, kOwn}, false, {other}, 1},
      {"the own definition twice under another port's", {other, kOwn, kOwn}, false, {other}, 2},
      {"the own definition at the end of a long list", longListThenOwn, false, longList, 1},
      {"an undefine that changes nothing", {kOwn}, true, {kOwn}, 1},
  };
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const int number = 200 + i;
    const std::string name = "COM" + std::to_string(number), own = DeviceObject(1 + i);
    auto resolved = [&](std::vector<std::string> targets) {
      std::replace(targets.begin(), targets.end(), kOwn, own);
      return targets;
    };
    ASSERT_EQ(ChangeComNumber(testdrv::kFirstCom + i, number), 0u);
    ASSERT_EQ(testdrv::DosTarget(name.c_str()), own);
    {
      testhook::ImportHook query(GetModuleHandleA(nullptr), "kernel32.dll", "QueryDosDeviceA", (void*)&StackedQuery);
      testhook::ImportHook define(GetModuleHandleA(nullptr), "kernel32.dll", "DefineDosDeviceA", (void*)&StackedDefine);
      ASSERT_TRUE(query.Installed() && define.Installed());
      g_queryHook = &query;
      g_defineHook = &define;
      g_stacked = StackedName();
      g_stacked.name = name;
      g_stacked.targets = resolved(c.targets);
      g_stacked.undefinesChangeNothing = c.undefinesChangeNothing;
      EXPECT_EQ(UninstallVirtualCom(number), 1);
      g_stacked.name.clear();
    }
    EXPECT_EQ(g_stacked.targets, resolved(c.left));
    const std::string exactRemoval =
        std::to_string(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE | DDD_RAW_TARGET_PATH) + ":" + own;
    EXPECT_EQ(g_stacked.removals, std::vector<std::string>(c.removals, exactRemoval));
    // The real name the rename defined (Wine keeps one definition) is the test's to drop.
    DefineDosDeviceA(DDD_REMOVE_DEFINITION, name.c_str(), nullptr);
  }
}

}  // namespace
