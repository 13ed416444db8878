// The UI driver's own behaviour on plain dialogs of this program.
#include <gtest/gtest.h>

#include <string>

#include "test_dialog.h"
#include "uidriver/uidriver.h"

namespace ui = uidriver;

namespace {
INT_PTR CALLBACK PlainDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowTextA(dialog, reinterpret_cast<const char*>(lp));
    return TRUE;
  }
  if (msg == WM_COMMAND && (LOWORD(wp) == IDCANCEL || LOWORD(wp) == IDOK)) {
    EndDialog(dialog, LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

INT_PTR RunPlainDialog(const char* caption) {
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PLAIN), nullptr, PlainDialogProc,
                         reinterpret_cast<LPARAM>(caption));
}
}  // namespace

// Once a dialog has closed, its handle names no thread: Escape to it must fail, not go to the
// thread in the foreground, where it would close the next dialog.
TEST(Escape, ToADialogThatIsGoneFailsAndTheNextDialogStaysOpen) {
  std::string failure;
  bool nextInForeground = false, nextStillOpen = false;
  ui::Script script([&] {
    HWND gone = ui::WaitForWindow("#32770", "first");
    ui::PressCancel(gone);
    ui::WaitForClose(gone);
    HWND next = ui::WaitForWindow("#32770", "second");
    ui::WaitForFocus(ui::Control(next, IDC_TEXT));
    nextInForeground = GetForegroundWindow() == next;
    try {
      ui::PressEscape(gone);
    } catch (const ui::Failure& e) {
      failure = e.what();
    }
    ui::Sync(next);
    nextStillOpen = IsWindow(next) && IsWindowVisible(next);
    if (nextStillOpen) ui::PressCancel(next);
  });
  const INT_PTR first = RunPlainDialog("first");
  const INT_PTR second = RunPlainDialog("second");
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ(IDCANCEL, first);
  ASSERT_TRUE(nextInForeground) << "the second dialog never got the foreground: nothing to show";
  EXPECT_NE("", failure) << "Escape to a closed dialog reported success";
  EXPECT_TRUE(nextStillOpen) << "the Escape went to the dialog in the foreground";
  EXPECT_EQ(IDCANCEL, second);
}
