// Runs a plug-in export whose sheet or dialog a UI script operates, with a host window handed over
// as the real host does, against a simulated device.
#pragma once
#include <functional>
#include <memory>
#include <string>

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

// The settings sheet of the running export.
HWND WaitForSettingSheet();
// A dialog of this process opened over `below` (found without its caption, whose Chinese text
// an English session cannot read back).
HWND WaitForDialogOver(HWND below);

}  // namespace plugintest
