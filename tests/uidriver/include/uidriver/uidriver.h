// The UI driver: operates the real dialogs of this process from a second thread while the code
// under test runs its modal loop on the main thread, as a person at the screen would.
//
// A test starts a Script before it calls the modal code (an export, DoModal, ...), and checks what
// the script saw after the modal code returned:
//
//   std::string caption;
//   uidriver::Script ui([&] {
//     HWND sheet = uidriver::WaitForWindow("#32770", "parameter setting");
//     uidriver::SelectPage(sheet, 2);
//     uidriver::SetText(uidriver::Control(sheet, 1027), "8001");
//     caption = uidriver::GetText(sheet);
//     uidriver::PressSheetButton(sheet, PSBTN_OK);
//   });
//   INT_PTR result = sheet.DoModal();      // the script drives it
//   ASSERT_TRUE(ui.Join()) << ui.Error();  // the script ran to its end
//   EXPECT_EQ(IDOK, result);
//
// Register such a test with uidriver_test() from tests/uidriver/UiDriverTest.cmake (a fresh Wine
// session on a display of its own, unmanaged windows); link the target `uidriver`.
//
// Every call that waits gives up after the timeout (default 5 s) by throwing uidriver::Failure;
// the Script then records the message and closes every window of the process (message boxes,
// menus, sheets, dialogs) so that the modal code returns and the test can fail cleanly.
//
// Actions that may start a modal loop on the UI thread (clicks, sheet buttons, page changes,
// combo selection notifications, menu choices) are posted, never sent, and each waits until the
// UI thread has processed it (or entered a nested modal loop, such as a message box).
// A property sheet's modal loop notices that it has ended only when a posted message wakes it,
// so OK and Cancel are posted PSM_PRESSBUTTON messages.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace uidriver {

// Generous: a loaded machine (a whole test suite beside it) can take seconds per window.
constexpr DWORD kDefaultTimeoutMs = 20000;

// Thrown by a call that timed out or met a window in the wrong state (e.g. a disabled button).
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs a script on a second thread. Join waits for it and tells whether it ran to its end and
// left no window open that was not there when the script started.
class Script {
 public:
  explicit Script(std::function<void()> body);
  ~Script();  // joins
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // Waits for the script; false when it failed (see Error()). Safe to call more than once.
  bool Join();
  const std::string& Error() const { return m_error; }

 private:
  std::thread m_thread;
  std::string m_error;
  bool m_joined = false;
};

// ---- finding windows ----
// A visible top-level window of this process with that class and caption (nullptr: any);
// the newest such window when there are several.
HWND WaitForWindow(const char* className, const char* caption, DWORD timeoutMs = kDefaultTimeoutMs);
HWND FindWindowNow(const char* className, const char* caption);
// Waits until the window is gone (closed, destroyed or hidden).
void WaitForClose(HWND window, DWORD timeoutMs = kDefaultTimeoutMs);
// The control with that id inside a dialog or sheet, searched through all descendants; a visible
// one first (so on a sheet, the control of the page being shown). Throws when there is none.
HWND Control(HWND parent, int id);
bool HasControl(HWND parent, int id);
// Waits until the UI thread of the window has processed every message posted to it so far.
void Sync(HWND window);

// ---- reading ----
std::string GetText(HWND window);  // text in the system code page
std::string ClassName(HWND window);
bool IsEnabled(HWND window);
bool IsVisible(HWND window);
int CheckState(HWND button);  // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
int ComboSelection(HWND combo);  // -1: none
std::string ComboText(HWND combo);  // the selected item's text ("" with none), or an edit combo's text
std::vector<std::string> ComboItems(HWND combo);
// The IP address control's four fields as "a.b.c.d" (blank fields as "") and the non-blank count.
std::string IpAddressText(HWND ipControl, int* nonBlankFields = nullptr);
RECT WindowRect(HWND window);  // screen coordinates
RECT RectInParent(HWND window);  // client coordinates of its parent
std::string FocusedControlText();  // the text of the window that has the focus in the UI thread
// The window with the keyboard focus in the window's UI thread; nullptr once the window is gone.
HWND FocusedWindow(HWND anyWindowOfTheUiThread);
// True once `window` has the focus of its UI thread (focus moved back after a message box arrives
// a little later than the box's close). When the session has left the UI thread without an active
// window meanwhile, the window's top-level window is activated again, as a user would click it.
bool WaitForFocus(HWND window);

// ---- acting ----
// Replaces the text (as a program would: no length limit applies).
void SetText(HWND window, const std::string& text);
// Types the text (system code page) into an edit after selecting all of it, one WM_CHAR per
// character as a keyboard or an input method does (limits apply).
void TypeText(HWND edit, const std::string& text);
// Clicks a button (push button, check box, radio); throws when it is disabled or hidden.
void Click(HWND button);
void ClickId(HWND parent, int id);
// Ticks or clears a check box by clicking it when its state differs.
void SetCheck(HWND checkBox, bool ticked);
// Selects a combo item the way a user does (the dialog gets CBN_SELCHANGE).
void SelectComboIndex(HWND combo, int index);
void SelectComboText(HWND combo, const std::string& itemText);
// Sets an IP address control's four fields (host byte order value as the control holds it).
void SetIpAddress(HWND ipControl, BYTE f0, BYTE f1, BYTE f2, BYTE f3);
void ClearIpAddress(HWND ipControl);
// Moves the keyboard focus to a control (its dialog gets the kill-focus notification of the old one).
void Focus(HWND control);

// ---- property sheets ----
int PageCount(HWND sheet);
int ActivePageIndex(HWND sheet);
HWND ActivePage(HWND sheet);
// The page window of that index; nullptr for a page not yet shown.
HWND PageWindow(HWND sheet, int index);
std::vector<std::string> TabTitles(HWND sheet);
// Switches pages like a click on a tab (the page left is validated and may refuse).
void SelectPage(HWND sheet, int index);
// Posts PSM_PRESSBUTTON (PSBTN_OK, PSBTN_CANCEL, ...).
void PressSheetButton(HWND sheet, int psbtn);

// ---- dialogs ----
void PressOk(HWND dialog);      // the dialog's IDOK button
void PressCancel(HWND dialog);  // the dialog's IDCANCEL button
void PressEscape(HWND dialog);  // the Escape key on the focused control; fails for a dialog that is gone
void PressCloseBox(HWND window);  // the caption's close box (SC_CLOSE)

// ---- message boxes ----
struct MessageBoxInfo {
  HWND window = nullptr;
  std::string caption;
  std::string text;
  std::vector<int> buttons;  // ids: IDOK, IDCANCEL, IDYES, IDNO, ...
};
MessageBoxInfo WaitForMessageBox(DWORD timeoutMs = kDefaultTimeoutMs);
// True when a message box is open now (fills `info`).
bool MessageBoxOpen(MessageBoxInfo* info = nullptr);
// Clicks the box's button with that id and waits until the box is gone.
void AnswerMessageBox(const MessageBoxInfo& box, int buttonId);

// ---- pop-up menus ----
HWND WaitForPopupMenu(DWORD timeoutMs = kDefaultTimeoutMs);
std::vector<std::string> MenuItems(HWND popupMenu);
std::vector<UINT> MenuItemIds(HWND popupMenu);
// Chooses the item at that position (separators count) with the keyboard, as a user would.
void ChooseMenuItem(HWND popupMenu, int position);
void DismissMenu(HWND popupMenu);

// ---- screenshots ----
// The whole display, or one window's area of it, as a PNG file. Returns false when it failed.
bool SaveScreenshot(const std::string& pngPath);
bool SaveWindowShot(HWND window, const std::string& pngPath);
// When ZENTA_SCREENSHOT_DIR is set: saves the window as <dir>/<name>-<en|zh>.png (language of the
// thread's UI); otherwise does nothing. Tests call it at every dialog and page they open.
void Snapshot(HWND window, const std::string& name);

// Closes every window of this process but those in `keep` until none is left (used after a failure).
void CloseEverything(DWORD timeoutMs = kDefaultTimeoutMs, const std::vector<HWND>& keep = {});

}  // namespace uidriver
