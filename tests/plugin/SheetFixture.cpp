#include "SheetFixture.h"

#include <cstdlib>
#include <cstring>

namespace plugintest {

bool ChineseSession() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE; }

void SheetTest::SetUp() {
  // Files from an earlier test would otherwise be there for the plug-in to read.
  RemoveHostFiles();
  SettingSim_Reset();
  SettingSimDevice dev;
  SettingSim_DefaultDevice(&dev, "DEV-1");
  ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  entry = MakeEntry("DEV-1");
  // `dll` is read here, so a derived fixture sets it in its constructor, which runs before SetUp.
  plugin = LoadPlugin(dll);
  ASSERT_NE(plugin, nullptr);
  hostWindowObject.Attach(host.Handle());
  host.UseWindowObject(&hostWindowObject);
  ASSERT_TRUE(plugin->SetParentWnd(host.WindowObject()));
}

void SheetTest::TearDown() {
  // The window object only borrows the handle of `host`, so it lets go before the members are
  // destroyed.
  hostWindowObject.Detach();
  RemoveHostFiles();
}

void SheetTest::Run(const std::function<void()>& script, const std::function<void()>& call) {
  // The script is created before the call because an export does not return while its sheet waits
  // for input.
  uidriver::Script ui(script);
  call();
  ASSERT_TRUE(ui.Join()) << ui.Error();
}

void SheetTest::UseModel(const char* model, int ports, int connections) {
  plugin.reset();
  dll = model;
  SheetTest::SetUp();
  SettingSimDevice dev;
  SettingSim_DefaultDevice(&dev, "DEV-1");
  dev.SocketCount = ports * connections;
  dev.PortCount = ports;
  ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  entry = MakeEntry("DEV-1");
}

SentRecords SheetTest::DeviceRecords() {
  SettingSimDevice dev;
  SettingSim_GetDevice("DEV-1", &dev);
  SentRecords r;
  r.net.resize(static_cast<size_t>(dev.NetCount));
  r.sockets.resize(static_cast<size_t>(dev.SocketCount));
  r.ports.resize(static_cast<size_t>(dev.PortCount));
  SettingSim_GetSettings("DEV-1", SettingSimState_Applied, r.net.data(), dev.NetCount, r.sockets.data(),
                         dev.SocketCount, r.ports.data(), dev.PortCount);
  return r;
}

void SheetTest::SetDeviceRecords(const SentRecords& r) {
  ASSERT_EQ(SettingSim_SetSettings("DEV-1", SettingSimState_Applied, r.net.data(), static_cast<int>(r.net.size()),
                                   r.sockets.data(), static_cast<int>(r.sockets.size()), r.ports.data(),
                                   static_cast<int>(r.ports.size())),
            1);
}

bool InItsNetworkNamespace() {
  const char* name = getenv("ZENTA_NETNS_CASE");
  // current_test_info is null outside a running test, so this may be called only from within one
  // when the variable is set.
  return name && ::testing::UnitTest::GetInstance()->current_test_info()->name() == std::string(name);
}

LocalAddressMenu PressLocalAddress(HWND sheet, HWND page, int buttonId, int choose, const char* snapshot) {
  LocalAddressMenu seen;
  uidriver::ClickId(page, buttonId);
  // A negative `choose` only clicks, for a button that should open no menu. Otherwise everything
  // is read while the menu is open, since choosing an item closes it.
  if (choose >= 0) {
    HWND menu = uidriver::WaitForPopupMenu();
    seen.items = uidriver::MenuItems(menu);
    seen.ids = uidriver::MenuItemIds(menu);
    seen.owner = GetWindow(menu, GW_OWNER);
    uidriver::Snapshot(sheet, snapshot);
    uidriver::ChooseMenuItem(menu, choose);
  }
  uidriver::Sync(page);
  return seen;
}

namespace {
BOOL CALLBACK TakeStaticText(HWND child, LPARAM out) {
  wchar_t cls[16] = {}, text[256] = {};
  GetClassNameW(child, cls, 16);
  GetWindowTextW(child, text, 256);
  // Enumeration goes on after a match, so the last static with text wins; one without text, such
  // as an icon, is passed over.
  if (lstrcmpiW(cls, L"Static") == 0 && text[0]) *reinterpret_cast<std::wstring*>(out) = text;
  return TRUE;
}
}  // namespace

std::wstring WideMessageText(HWND box) {
  std::wstring found;
  EnumChildWindows(box, TakeStaticText, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND WaitForSettingSheet() {
  return uidriver::WaitForWindow("#32770", Lang("parameter setting", "参数设置"), 15000);
}

HWND WaitForDialogOver(HWND below) {
  // 1000 rounds of 15 ms give the dialog about 15 s to open.
  for (int i = 0; i < 1000; ++i) {
    HWND top = uidriver::FindWindowNow("#32770", nullptr);
    if (top && top != below) return top;
    Sleep(15);
  }
  throw uidriver::Failure("no dialog opened over the sheet");
}

void WaitForStatusPolls(int n) {
  // The target counts from now: with 5 reads so far and n = 2 it is 7, so earlier polls do not
  // satisfy the wait.
  const int target = SettingSim_UseCount(SettingSimCall_GetZentaStatus) + n;
  for (int i = 0; i < 400 && SettingSim_UseCount(SettingSimCall_GetZentaStatus) < target; ++i) Sleep(15);
  if (SettingSim_UseCount(SettingSimCall_GetZentaStatus) < target) throw uidriver::Failure("the status was not polled");
}

zenta::DeviceEntry EntryOfStatusRead(int use) {
  zenta::DeviceEntry passed;
  // The filler is not zero, so bytes the log did not supply cannot pass a check for zero bytes.
  memset(&passed, 0xCC, sizeof(passed));
  const int index = settingsim::FindLogEntry(SettingSimCall_GetZentaStatus, use);
  EXPECT_EQ(SettingSim_GetLogData(index, &passed, sizeof(passed)), 64) << "use " << use;
  return passed;
}

void ExpectPollEntryHoldsOnly(int use, const char* identifier) {
  const zenta::DeviceEntry poll = EntryOfStatusRead(use);
  EXPECT_STREQ(poll.Identifier, identifier) << "use " << use;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&poll);
  // Starts at the terminator: for "DEV-1" the bytes from 5 on must be zero, which covers the other
  // fields too.
  for (size_t i = strlen(identifier); i < sizeof(poll); ++i) EXPECT_EQ(bytes[i], 0) << "use " << use << ", byte " << i;
}

}  // namespace plugintest
