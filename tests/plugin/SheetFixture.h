// Runs a plug-in export whose sheet or dialog a UI script operates, with a host window handed over
// as the real host does, against a simulated device.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PluginFixture.h"
#include "classlib/window.h"
#include "testhost/host_window.h"
#include "uidriver/uidriver.h"

namespace plugintest {

// The text for the session's language (English or Simplified Chinese resources).
bool ChineseSession();
inline const char* Lang(const char* english, const char* chinese) { return ChineseSession() ? chinese : english; }

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `call` (an export) while `script` operates its windows; fails the test when the script
  // did not run to its end.
  void Run(const std::function<void()>& script, const std::function<void()>& call);
  void RunSetting1(const std::function<void()>& script) { Run(script, [&] { plugin->Setting1(&entry); }); }
  void RunSetting2(const std::function<void()>& script) { Run(script, [&] { plugin->Setting2(&entry); }); }

  // Loads `model` in place of `dll`, with a device of `ports` ports and `connections` connections
  // per port (for a fixture whose SetUp does not load a plug-in).
  void UseModel(const char* model, int ports, int connections);

  // The device's applied setting records and a way to change them before the export reads them.
  SentRecords DeviceRecords();
  void SetDeviceRecords(const SentRecords& records);

  std::unique_ptr<testhost::Plugin> plugin;
  testhost::HostWindow host;
  CWnd hostWindowObject;
  zenta::DeviceEntry entry;
  const char* dll = "AmbrelQx.dll";
};

// The message of a message box as wide text: what the user reads, in a session of any code page.
std::wstring WideMessageText(HWND box);

// True inside the network namespace that the netns runner built for the running case
// (ZENTA_NETNS_CASE names it); cases that need particular adapters are skipped elsewhere.
bool InItsNetworkNamespace();

// What the local-address button of a port page opened: its menu's items, their commands and the
// menu's owner window (all empty without a menu).
struct LocalAddressMenu {
  std::vector<std::string> items;
  std::vector<UINT> ids;
  HWND owner = nullptr;
};
// Clicks the button `buttonId` on `page`; with `choose` >= 0 waits for the menu, saves `snapshot`
// of `sheet` and chooses item `choose` as a user would. Returns once the page has handled it.
LocalAddressMenu PressLocalAddress(HWND sheet, HWND page, int buttonId, int choose, const char* snapshot);

// The settings sheet of the running export.
HWND WaitForSettingSheet();
// Waits until `n` more status reads reached the device library after now (the status sheet's
// poll timer); throws after 6 s without them.
void WaitForStatusPolls(int n);
// The 64-byte entry that the `use`-th status read handed the device library, as logged.
zenta::DeviceEntry EntryOfStatusRead(int use);
// Expects the `use`-th status read (a poll) to have been handed an entry of `identifier` followed by
// zero bytes only.
void ExpectPollEntryHoldsOnly(int use, const char* identifier);
// A dialog of this process opened over `below` (found without its caption, whose Chinese text
// an English session cannot read back).
HWND WaitForDialogOver(HWND below);

}  // namespace plugintest
