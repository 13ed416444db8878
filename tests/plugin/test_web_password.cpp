// SetWebPwd through the export, with the password dialog operated by the UI driver.
#include "SheetFixture.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

// The tests pin three results in entry.Result: 1 when the device took the password, 0 when it
// refused it, and -2 when the dialog was cancelled.
class WebPassword : public SheetTest {
 protected:
  // The script drives the dialog that SetWebPwd opens, so every script here finishes by pressing
  // OK or Cancel.
  void RunSetWebPwd(const std::function<void()>& script) { Run(script, [&] { plugin->SetWebPwd(&entry); }); }
};

// Looking up the password field doubles as an identity check, so a test stops here instead of
// typing into the wrong window.
HWND WaitForPasswordDialog() {
  HWND dialog = WaitForDialogOver(nullptr);
  ui::Control(dialog, IDC_PWD_NEW);  // throws when it is some other dialog
  return dialog;
}

}  // namespace

TEST_F(WebPassword, EqualEntriesSetThePasswordWithTheModelsTimeout) {
  RunSetWebPwd([&] {
    HWND dialog = WaitForPasswordDialog();
    ui::TypeText(ui::Control(dialog, IDC_PWD_NEW), "Secret7");
    ui::TypeText(ui::Control(dialog, IDC_PWD_CONFIRM), "Secret7");
    ui::Snapshot(dialog, "web-password");
    ui::PressOk(dialog);
  });
  EXPECT_EQ(entry.Result, 1);
  auto calls = LogOf(SettingSimCall_SetWebPassword);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_STREQ(calls[0].Identifier, "DEV-1");
  EXPECT_STREQ(calls[0].Text1, "");  // the old password is not asked for
  EXPECT_STREQ(calls[0].Text2, "Secret7");
  EXPECT_EQ(calls[0].Text2Terminated, 1);
  EXPECT_EQ(calls[0].TimeoutMs, 500);
  // Reading the simulated device back shows that the password was stored there, not merely that
  // the call was logged.
  SettingSimDevice dev;
  SettingSim_GetDevice("DEV-1", &dev);
  EXPECT_STREQ(dev.WebPassword, "Secret7");
}

// There is no minimum length: two untouched fields are equal, so they pass the comparison and the
// call is still made, with an empty Text2.
TEST_F(WebPassword, TwoEmptyEntriesSendTheEmptyPassword) {
  RunSetWebPwd([&] { ui::PressOk(WaitForPasswordDialog()); });
  EXPECT_EQ(entry.Result, 1);
  auto calls = LogOf(SettingSimCall_SetWebPassword);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_STREQ(calls[0].Text2, "");
}

TEST_F(WebPassword, ACaseDifferenceIsRefusedAndBothEntriesAreCleared) {
  // These are filled inside the script and checked after the run, because the dialog and its
  // fields are gone by then.
  ui::MessageBoxInfo box;
  std::string newAfter, confirmAfter;
  HWND focusedAfter = nullptr, newEdit = nullptr;
  bool stillOpen = false;
  RunSetWebPwd([&] {
    HWND dialog = WaitForPasswordDialog();
    newEdit = ui::Control(dialog, IDC_PWD_NEW);
    // The two entries differ only in the case of the last letter, so a comparison that ignored
    // case would accept them.
    ui::TypeText(newEdit, "secret");
    ui::TypeText(ui::Control(dialog, IDC_PWD_CONFIRM), "secreT");
    // The focus starts on the second field, so finding it on the first one later proves that the
    // dialog moved it.
    ui::Focus(ui::Control(dialog, IDC_PWD_CONFIRM));
    ui::PressOk(dialog);
    box = ui::WaitForMessageBox();
    ui::Snapshot(box.window, "web-password-mismatch");
    ui::AnswerMessageBox(box, IDOK);
    ui::Sync(dialog);
    stillOpen = IsWindow(dialog) && ui::IsVisible(dialog);
    newAfter = ui::GetText(newEdit);
    confirmAfter = ui::GetText(ui::Control(dialog, IDC_PWD_CONFIRM));
    focusedAfter = ui::FocusedWindow(dialog);
    // The mismatch leaves the dialog open without ending the call; the -2 checked below comes from
    // this cancel.
    ui::PressCancel(dialog);
  });
  EXPECT_EQ(box.text, Lang("Error of password,try again !", "两次密码输入不一致，请重新输入！"));
  EXPECT_EQ(box.caption, Lang("Prompt", "提示"));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(newAfter, "");
  EXPECT_EQ(confirmAfter, "");
  EXPECT_EQ(focusedAfter, newEdit);
  EXPECT_EQ(entry.Result, -2);
  EXPECT_TRUE(LogOf(SettingSimCall_SetWebPassword).empty());
}

TEST_F(WebPassword, ASeventeenthCharacterCannotBeTyped) {
  std::string typedNew, typedConfirm;
  RunSetWebPwd([&] {
    HWND dialog = WaitForPasswordDialog();
    // A to Q is 17 letters. The Q is dropped in both fields, which leaves the same 16 letters, A
    // to P, so OK still finds them equal.
    ui::TypeText(ui::Control(dialog, IDC_PWD_NEW), "ABCDEFGHIJKLMNOPQ");
    ui::TypeText(ui::Control(dialog, IDC_PWD_CONFIRM), "ABCDEFGHIJKLMNOPQ");
    typedNew = ui::GetText(ui::Control(dialog, IDC_PWD_NEW));
    typedConfirm = ui::GetText(ui::Control(dialog, IDC_PWD_CONFIRM));
    ui::PressOk(dialog);
  });
  EXPECT_EQ(typedNew, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(typedConfirm, "ABCDEFGHIJKLMNOP");
  auto calls = LogOf(SettingSimCall_SetWebPassword);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_STREQ(calls[0].Text2, "ABCDEFGHIJKLMNOP");
}

TEST_F(WebPassword, CancelGivesMinusTwoAndNoDeviceCall) {
  RunSetWebPwd([&] {
    HWND dialog = WaitForPasswordDialog();
    ui::TypeText(ui::Control(dialog, IDC_PWD_NEW), "abc");
    ui::PressCancel(dialog);
  });
  EXPECT_EQ(entry.Result, -2);
  // The whole log is checked, not just the password calls, so a device read before the dialog
  // would fail the test too.
  EXPECT_TRUE(Log().empty());
}

TEST_F(WebPassword, ARefusedChangeGivesZero) {
  SettingSim_FailAlways(SettingSimCall_SetWebPassword, 1);
  RunSetWebPwd([&] { ui::PressOk(WaitForPasswordDialog()); });
  SettingSim_FailAlways(SettingSimCall_SetWebPassword, 0);
  EXPECT_EQ(entry.Result, 0);
  // Exactly one logged call means that a refusal is not retried.
  EXPECT_EQ(LogOf(SettingSimCall_SetWebPassword).size(), 1u);
}
