// The installer's dialogs on real windows, with the test build of Nimbrel.dll scripting what the
// library answers and the restart seam recording restart requests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "classlib/dialog.h"
#include "import_hook.h"
#include "resource.h"
#include "os_family.h"
#include "restart_recorder.h"
#include "scripted_nimbrel.h"
#include "skin/skin_manager.h"
#include "styles_dir.h"
#include "uidriver/uidriver.h"
#include "vandor_app.h"
#include "vandor_dlg.h"
#include "vandor_test_support.h"

namespace ui = uidriver;
using namespace vandortest;

namespace {

struct Expected {
  const char* english;
  const char* chinese;
};
const Expected kInstallOk = {"Virtual serial port driver install successfully.", "虚拟串口驱动程序安装成功"};
const Expected kInstallOkReboot = {
    "Virtual serial port driver install successfully. But you need reboot, reboot now?",
    "虚拟串口驱动程序安装成功，但需重新启动，是否现在重新启动？"};
const Expected kInstallFailed = {"Virtual serial port driver install failed.", "虚拟串口驱动程序安装失败"};
const Expected kDriverRemoved = {
    "Uninstall virtual serial port driver successfully.But you need reboot, reboot now?",
    "卸载虚拟串口驱动成功，但需重新启动，是否现在重新启动？"};
const Expected kDriverRemovalFailed = {"Uninstall virtual serial port driver failed.", "卸载虚拟串口驱动失败"};
const Expected kPortsRemoved = {"Remove all virtual serial port successfully.", "删除虚拟串口成功"};
const Expected kPortsRemovalFailed = {"Remove all virtual serial port failed.", "删除虚拟串口失败"};

std::string Text(const Expected& e) { return Tr(e.english, e.chinese); }

// The restart request: reboot, forcing only programs that hang.
const std::vector<UINT> kRestart = {EWX_REBOOT | EWX_FORCEIFHUNG};

std::string RebootFailedText(DWORD error) {
  char english[128], chinese[128];
  const unsigned code = error;
  snprintf(english, sizeof(english), "Reboot failed (error %u). Please restart the computer yourself.", code);
  snprintf(chinese, sizeof(chinese), "重新启动失败（错误 %u），请手动重新启动计算机。", code);
  return Tr(english, chinese);
}

// The icon a message box shows (its static icon control), or nullptr.
HICON MessageBoxIcon(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ui::ClassName(child) == "Static" && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      return reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
  return nullptr;
}

// What a click on one command button showed.
struct Seen {
  std::string caption, text;
  std::vector<int> buttons;
  HICON icon = nullptr;
  int defaultButton = 0;
  std::string followUp;  // the text of a message box that followed the answer, if any
};

// The id of the box's default push button (the one Enter presses), 0 without one.
int DefaultButton(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ui::ClassName(child) == "Button" && (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return GetDlgCtrlID(child);
  return 0;
}

Seen SeenIn(const ui::MessageBoxInfo& box) {
  Seen seen;
  seen.caption = box.caption;
  seen.text = box.text;
  seen.buttons = box.buttons;
  seen.icon = MessageBoxIcon(box.window);
  seen.defaultButton = DefaultButton(box.window);
  return seen;
}

// Clicks `buttonId` in the main dialog, reads the message box that follows and answers it; with
// `followUp`, reads and closes the message box that the answer brings.
Seen ClickAndAnswer(int buttonId, int answer, bool followUp = false) {
  Seen seen;
  RunMainDialog([&](HWND dialog) {
    ui::ClickId(dialog, buttonId);
    ui::MessageBoxInfo box = ui::WaitForMessageBox();
    seen = SeenIn(box);
    EXPECT_EQ(dialog, GetWindow(box.window, GW_OWNER)) << "the box belongs to the dialog";
    ui::AnswerMessageBox(box, answer);
    if (!followUp) return;
    ui::MessageBoxInfo next = ui::WaitForMessageBox();
    seen.followUp = next.text;
    ui::AnswerMessageBox(next, IDOK);
  });
  return seen;
}

class VandorDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScript();
    RestartRequests().clear();
  }
};

const std::vector<int> kOk = {IDOK};
const std::vector<int> kYesNo = {IDYES, IDNO};
HICON Information() { return LoadIconA(nullptr, IDI_INFORMATION); }
HICON Exclamation() { return LoadIconA(nullptr, IDI_EXCLAMATION); }

TEST_F(VandorDialog, InstallReportsTheLibraryResultAndRestartsOnlyOnYes) {
  struct Case {
    int result;
    int setsReboot;
    const Expected* message;
    std::vector<int> buttons;
    HICON icon;
    int answer;
    bool restarts;
  } cases[] = {
      {0, 0, &kInstallOk, kOk, Information(), IDOK, false},
      {0, 1, &kInstallOkReboot, kYesNo, Information(), IDNO, false},
      {0, 1, &kInstallOkReboot, kYesNo, Information(), IDYES, true},
      {ERROR_ACCESS_DENIED, 0, &kInstallFailed, kOk, Exclamation(), IDOK, false},
      {ERROR_FILE_NOT_FOUND, 1, &kInstallFailed, kOk, Exclamation(), IDOK, false},  // flag ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("InitDevice " + std::to_string(c.result) + ", flag " + std::to_string(c.setsReboot) +
                 ", answer " + std::to_string(c.answer));
    ResetScript();
    RestartRequests().clear();
    ScriptInitDevice(c.result, c.setsReboot);
    Seen seen = ClickAndAnswer(IDC_INSTALL_DRIVER, c.answer);
    EXPECT_EQ(Text(*c.message), seen.text);
    EXPECT_EQ(std::string(AfxGetAppName()), seen.caption);
    EXPECT_EQ(c.buttons, seen.buttons);
    EXPECT_EQ(c.icon, seen.icon);
    if (c.buttons == kYesNo) {
      EXPECT_EQ(IDNO, seen.defaultButton) << "a restart is never the default";
    }
    EXPECT_STREQ("InitDevice(0);", ScriptedCalls()) << "one call with a flag that starts at 0";
    if (c.restarts)
      EXPECT_EQ(kRestart, RestartRequests());
    else
      EXPECT_TRUE(RestartRequests().empty());
  }
}

TEST_F(VandorDialog, DriverRemovalOffersTheRestart) {
  ScriptUninstallVirtualComDriver(1);
  Seen seen = ClickAndAnswer(IDC_UNINSTALL_DRIVER, IDNO);
  EXPECT_EQ(Text(kDriverRemoved), seen.text);
  EXPECT_EQ(kYesNo, seen.buttons);
  EXPECT_EQ(Information(), seen.icon);
  EXPECT_EQ(IDNO, seen.defaultButton) << "a restart is never the default";
  EXPECT_TRUE(RestartRequests().empty()) << "No leaves the computer running";

  seen = ClickAndAnswer(IDC_UNINSTALL_DRIVER, IDYES);
  EXPECT_EQ(kRestart, RestartRequests());
  EXPECT_STREQ("UninstallVirtualComDriver(0);UninstallVirtualComDriver(0);", ScriptedCalls());

  // The library always succeeds; should it not, the failure is reported without a restart offer.
  RestartRequests().clear();
  ScriptUninstallVirtualComDriver(0);
  seen = ClickAndAnswer(IDC_UNINSTALL_DRIVER, IDOK);
  EXPECT_EQ(Text(kDriverRemovalFailed), seen.text);
  EXPECT_EQ(kOk, seen.buttons);
  EXPECT_EQ(Exclamation(), seen.icon);
  EXPECT_TRUE(RestartRequests().empty());
}

// Keys that reach the program while the library works (typed, or posted to the focused button)
// must neither answer the question that follows nor press a button again: the dialog is disabled
// during the call, and what arrived meanwhile is dropped before the question is asked.
HWND g_busyDialog = nullptr;
bool g_enabledDuringCall = true;
void PressKeysDuringTheCall() {
  g_enabledDuringCall = IsWindowEnabled(g_busyDialog) != FALSE;
  INPUT keys[4] = {};
  const WORD typed[4] = {VK_RETURN, VK_RETURN, VK_SPACE, VK_SPACE};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = typed[i];
    keys[i].ki.dwFlags = i % 2 ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(4, keys, sizeof(INPUT));
  HWND button = GetDlgItem(g_busyDialog, IDC_UNINSTALL_DRIVER);
  PostMessageA(button, WM_KEYDOWN, VK_SPACE, 0);
  PostMessageA(button, WM_KEYUP, VK_SPACE, 0xC0000001);
  Sleep(200);  // the typed keys are queued by now
}

TEST_F(VandorDialog, KeysPressedDuringTheCallDoNotAnswerTheRestartQuestion) {
  struct Case {
    int button;
    const char* call;
  } cases[] = {{IDC_INSTALL_DRIVER, "InitDevice(0);"}, {IDC_UNINSTALL_DRIVER, "UninstallVirtualComDriver(0);"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    ResetScript();
    RestartRequests().clear();
    ScriptInitDevice(0, 1);
    ScriptDuringCall(&PressKeysDuringTheCall);
    g_enabledDuringCall = true;
    bool stillAsking = false, enabledAfterwards = false;
    std::string question;
    RunMainDialog([&](HWND dialog) {
      g_busyDialog = dialog;
      SetForegroundWindow(dialog);
      ui::Focus(ui::Control(dialog, c.button));
      ui::ClickId(dialog, c.button);
      ui::MessageBoxInfo box = ui::WaitForMessageBox();
      question = box.text;
      ui::Sync(box.window);
      ui::Sync(box.window);  // what the keys would have done in turn
      stillAsking = ui::MessageBoxOpen();
      if (stillAsking) ui::AnswerMessageBox(box, IDNO);
      enabledAfterwards = ui::IsEnabled(dialog);
    });
    EXPECT_FALSE(g_enabledDuringCall) << "the dialog takes no input while the library works";
    EXPECT_TRUE(stillAsking) << "the question waits for the user";
    EXPECT_TRUE(enabledAfterwards);
    EXPECT_EQ(c.button == IDC_INSTALL_DRIVER ? Text(kInstallOkReboot) : Text(kDriverRemoved), question);
    EXPECT_TRUE(RestartRequests().empty());
    EXPECT_STREQ(c.call, ScriptedCalls()) << "no button was pressed again";
  }
}

// Yes to a restart that cannot be started says so, with the Windows error: the shutdown
// privilege is not granted (no administrator rights), or Windows refuses the restart.
BOOL WINAPI PrivilegeNotGranted(HANDLE, BOOL, PTOKEN_PRIVILEGES, DWORD, PTOKEN_PRIVILEGES, PDWORD) {
  SetLastError(ERROR_NOT_ALL_ASSIGNED);
  return TRUE;
}

TEST_F(VandorDialog, RestartThatCannotBeStartedIsReported) {
  {
    testhook::ImportHook hook(GetModuleHandleA(nullptr), "advapi32.dll", "AdjustTokenPrivileges",
                              (void*)&PrivilegeNotGranted);
    ASSERT_TRUE(hook.Installed());
    Seen seen = ClickAndAnswer(IDC_UNINSTALL_DRIVER, IDYES, true);
    EXPECT_EQ(RebootFailedText(ERROR_NOT_ALL_ASSIGNED), seen.followUp);
    EXPECT_TRUE(RestartRequests().empty()) << "no restart without the privilege";
  }
  RefuseRestarts(ERROR_ACCESS_DENIED);
  ScriptInitDevice(0, 1);
  Seen seen = ClickAndAnswer(IDC_INSTALL_DRIVER, IDYES, true);
  RefuseRestarts(0);
  EXPECT_EQ(RebootFailedText(ERROR_ACCESS_DENIED), seen.followUp);
  EXPECT_EQ(kRestart, RestartRequests()) << "asked, and refused";
}

TEST_F(VandorDialog, PortRemovalButtonsPassTheirSelectionAndReportTheResult) {
  struct Case {
    int button;
    int result;
    const char* call;
    const Expected* message;
    HICON icon;
  } cases[] = {
      {IDC_REMOVE_ALL_PORTS, 1, "UninstallVirtualCom(0);", &kPortsRemoved, Information()},
      {IDC_REMOVE_ALL_PORTS, 0, "UninstallVirtualCom(0);", &kPortsRemovalFailed, Exclamation()},
      {IDC_REMOVE_ALL_PORTS_SYSTEM, 1, "UninstallVirtualCom(-1);", &kPortsRemoved, Information()},
      {IDC_REMOVE_ALL_PORTS_SYSTEM, 0, "UninstallVirtualCom(-1);", &kPortsRemovalFailed, Exclamation()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " -> " + std::to_string(c.result));
    ResetScript();
    ScriptUninstallVirtualCom(c.result);
    Seen seen = ClickAndAnswer(c.button, IDOK);
    EXPECT_EQ(Text(*c.message), seen.text);
    EXPECT_EQ(kOk, seen.buttons);
    EXPECT_EQ(c.icon, seen.icon);
    EXPECT_STREQ(c.call, ScriptedCalls());
  }
  EXPECT_TRUE(RestartRequests().empty());
}

TEST_F(VandorDialog, ShowsFiveButtonsInOneColumnWithTheProgramIcon) {
  struct Button {
    int id;
    int y;
    const wchar_t* caption;
  } buttons[] = {
      {IDC_INSTALL_DRIVER, 6, L"安装虚拟串口驱动"},
      {IDC_UNINSTALL_DRIVER, 29, L"卸载虚拟串口驱动"},
      {IDC_REMOVE_ALL_PORTS, 52, L"卸载所有虚拟串口"},
      {IDC_REMOVE_ALL_PORTS_SYSTEM, 75, L"卸载所有虚拟串口（系统全部）"},
      {IDCANCEL, 98, L"退出"},
  };
  HICON programIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
  ASSERT_NE(nullptr, programIcon);
  INT_PTR result = RunMainDialog([&](HWND dialog) {
    EXPECT_EQ(std::wstring(kMainCaption), WideText(dialog));
    for (const Button& b : buttons) {
      SCOPED_TRACE(b.id);
      HWND control = ui::Control(dialog, b.id);
      RECT position = {28, b.y, 0, 0}, size = {122, 17, 0, 0};  // dialog units
      MapDialogRect(dialog, &position);
      MapDialogRect(dialog, &size);
      RECT actual = ui::RectInParent(control);
      EXPECT_EQ(position.left, actual.left);
      EXPECT_EQ(position.top, actual.top);
      EXPECT_EQ(size.left, actual.right - actual.left);
      EXPECT_EQ(size.top, actual.bottom - actual.top);
      EXPECT_EQ(std::wstring(b.caption), WideText(control));
      EXPECT_TRUE(ui::IsEnabled(control)) << "every button is enabled on the NT family";
      // Every caption fits its button in the dialog's font.
      HDC dc = GetDC(control);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
      SIZE extent = {};
      std::wstring caption = b.caption;
      GetTextExtentPoint32W(dc, caption.c_str(), (int)caption.size(), &extent);
      SelectObject(dc, old);
      ReleaseDC(control, dc);
      EXPECT_LT(extent.cx, actual.right - actual.left - 4);
    }
    HICON big = reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0));
    HICON small = reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0));
    EXPECT_EQ(programIcon, big) << "the program icon is the big icon";
    EXPECT_EQ(big, small);
    EXPECT_EQ(reinterpret_cast<LRESULT>(big), SendMessageA(dialog, WM_QUERYDRAGICON, 0, 0));
    ui::Snapshot(dialog, "vandor-102");
  });
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_STREQ("", ScriptedCalls()) << "showing and closing the dialog calls nothing";
}

// Sends the system menu's About command, as the menu does; returns dialog 100 once it is open.
HWND OpenAboutBox(HWND dialog) {
  PostMessageA(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  DWORD start = GetTickCount();
  while (GetTickCount() - start < ui::kDefaultTimeoutMs) {
    HWND newest = ui::FindWindowNow("#32770", nullptr);
    if (newest && newest != dialog) return newest;
    Sleep(20);
  }
  return nullptr;
}

TEST_F(VandorDialog, SystemMenuAboutItemOpensTheAboutBox) {
  std::vector<std::string> lastItems;
  std::vector<UINT> lastIds;
  std::wstring aboutCaption, name, version;
  HICON aboutIcon = nullptr;
  RunMainDialog([&](HWND dialog) {
    HMENU menu = GetSystemMenu(dialog, FALSE);
    int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    for (int i = count - 2; i < count; ++i) {
      char text[64] = {};
      GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
      MENUITEMINFOA info = {};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_FTYPE | MIIM_ID;
      GetMenuItemInfoA(menu, i, TRUE, &info);
      lastItems.push_back((info.fType & MFT_SEPARATOR) ? "-" : text);
      lastIds.push_back(info.wID);
    }
    HWND about = OpenAboutBox(dialog);
    ASSERT_NE(nullptr, about) << "dialog 100 opened";
    aboutCaption = WideText(about);
    for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      LONG style = GetWindowLongA(child, GWL_STYLE);
      if (ui::ClassName(child) != "Static") continue;
      if ((style & SS_TYPEMASK) == SS_ICON)
        aboutIcon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
      else if (name.empty())
        name = WideText(child);
      else
        version = WideText(child);
    }
    EXPECT_EQ(std::wstring(L"确定"), WideText(ui::Control(about, IDOK)));
    ui::Snapshot(about, "vandor-100");
    ui::PressOk(about);
    ui::WaitForClose(about);
  });
  EXPECT_EQ((std::vector<std::string>{"-", Tr("&About ...", "关于(&A)...")}), lastItems);
  EXPECT_EQ(IDM_ABOUTBOX, (int)lastIds.back());
  EXPECT_EQ(std::wstring(L"关于"), aboutCaption);
  EXPECT_EQ(std::wstring(L"虚拟串口安装卸载工具"), name);
  EXPECT_EQ(std::wstring(L"版本 1.0"), version);
  EXPECT_NE(nullptr, aboutIcon);
}

// The skin files lie in "Styles" beside the program; without them the dialog keeps the standard
// look and still opens, with them the style is loaded.
TEST_F(VandorDialog, OpensWithAndWithoutTheSkinFiles) {
  CString styles = StylesDirectory();
  CString styleFile = styles + CVandorDlg::kStyleFile;
  DeleteFileA(styleFile);
  RemoveDirectoryA(styles);
  ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(styles)) << "no Styles directory";
  EXPECT_EQ(IDCANCEL, RunMainDialog([](HWND) {}));
  EXPECT_FALSE(XTPSkinManager()->IsStyleLoaded());
  EXPECT_TRUE(XTPSkinManager()->GetApplyOptions() & kSkinApplyFrames);

  ASSERT_TRUE(CreateDirectoryA(styles, nullptr));
  FILE* f = fopen(styleFile, "wb");
  ASSERT_NE(nullptr, f);
  fputs("style", f);
  fclose(f);
  EXPECT_EQ(IDCANCEL, RunMainDialog([](HWND) {}));
  EXPECT_TRUE(XTPSkinManager()->IsStyleLoaded());
  EXPECT_STREQ(styleFile, XTPSkinManager()->StylePath().c_str());
  EXPECT_EQ("NormalBlue.ini", XTPSkinManager()->SchemeName());
  DeleteFileA(styleFile);
  RemoveDirectoryA(styles);
}

TEST(StylesDirectory, IsBesideTheProgram) {
  EXPECT_STREQ("C:\\Tools\\Styles\\", StylesDirectoryOf("C:\\Tools\\Vandor.exe"));
  EXPECT_STREQ("C:\\Styles\\", StylesDirectoryOf("C:\\Vandor.exe"));
  EXPECT_STREQ("\\Styles\\", StylesDirectoryOf("Vandor.exe")) << "no directory";
  EXPECT_STREQ("\\Styles\\", StylesDirectoryOf("\\Vandor.exe")) << "the \\ is the first character";
}

// "乗" (81 5C in code page 936) ends in the byte of the backslash: the folder is cut between
// characters, never after that byte.
TEST(StylesDirectory, KeepsCharactersWholeInCodePage936) {
  if (GetACP() != 936) GTEST_SKIP() << "needs code page 936 (the zh_CN run)";
  EXPECT_STREQ("C:\\\x81\x5C\\Styles\\", StylesDirectoryOf("C:\\\x81\x5C\\Vandor\x81\x5C.exe"));
  EXPECT_STREQ("C:\\Tools\x81\x5C\\Styles\\", StylesDirectoryOf("C:\\Tools\x81\x5C\\Vandor.exe"));
}

// Types F1 on the keyboard into the dialog (brought to the foreground first): only keyboard input
// becomes WM_HELP, a posted WM_KEYDOWN does not.
void TypeF1(HWND dialog) {
  SetForegroundWindow(dialog);
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_F1;
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

// F1 that returns once the dialog handled it.
void PressF1(HWND dialog) {
  TypeF1(dialog);
  ui::Sync(dialog);
  ui::Sync(dialog);  // what the key posted in turn
}

// The application object with the help viewer replaced by a record of its requests.
template <typename App>
struct HelpRecorder : App {
  std::vector<std::pair<DWORD_PTR, UINT>> requests;
  void WinHelp(DWORD_PTR data, UINT command) override { requests.push_back({data, command}); }
};

// An application whose map does not route the help command.
struct AppWithoutHelp : CWinApp {
  BOOL InitInstance() override { return FALSE; }
};

// F1 in the main dialog and then in the About box; returns the help requests `App` received.
template <typename App>
std::vector<std::pair<DWORD_PTR, UINT>> HelpRequestsOfF1InBothDialogs() {
  HelpRecorder<App> app;
  RunMainDialog([&](HWND dialog) {
    ui::Focus(ui::Control(dialog, IDC_INSTALL_DRIVER));
    PressF1(dialog);
    HWND about = OpenAboutBox(dialog);
    ASSERT_NE(nullptr, about);
    PressF1(about);
    ui::PressOk(about);
    ui::WaitForClose(about);
  });
  return app.requests;
}

// F1 goes through Vandor's application map to the class library's help handler, which asks for
// the topic of the active dialog's template; an application map without the route opens nothing.
TEST_F(VandorDialog, F1AsksTheHelpFileForTheTopicOfTheActiveDialog) {
  const std::vector<std::pair<DWORD_PTR, UINT>> expected = {{HID_BASE_RESOURCE + IDD_VANDOR_DIALOG, HELP_CONTEXT},
                                                            {HID_BASE_RESOURCE + IDD_ABOUTBOX, HELP_CONTEXT}};
  EXPECT_EQ(expected, HelpRequestsOfF1InBothDialogs<CVandorApp>());
  EXPECT_TRUE(HelpRequestsOfF1InBothDialogs<AppWithoutHelp>().empty());
  EXPECT_STREQ("", ScriptedCalls()) << "help calls nothing in the library";
}

BOOL CALLBACK AddOtherProcessesWindow(HWND w, LPARAM out) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != GetCurrentProcessId() && IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
  return TRUE;
}

// The visible top-level windows of other processes.
std::vector<HWND> OtherProcessesWindows() {
  std::vector<HWND> windows;
  EnumWindows(AddOtherProcessesWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The texts of a window's children.
std::vector<std::string> ChildTexts(HWND window) {
  std::vector<std::string> texts;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    texts.push_back(ui::GetText(child));
  return texts;
}

// What the user sees on F1 with the real help viewer: the program ships no help file, so the
// viewer (Wine's winhlp32, in a process of its own) says that it cannot find the program's
// "<program>.HLP" and offers to look for it; No leaves the dialog working. (vandor.help, a session
// of its own: the viewer keeps running afterwards.)
TEST(VandorHelp, F1OpensTheProgramsHelpFileInTheHelpViewer) {
  ResetScript();
  CVandorApp app;
  const std::string helpFile = std::string(app.GetHelpFilePath());
  std::string message;
  bool dialogAnswers = false;
  RunMainDialog([&](HWND dialog) {
    ui::Focus(ui::Control(dialog, IDC_INSTALL_DRIVER));
    TypeF1(dialog);
    HWND viewerBox = nullptr;
    DWORD start = GetTickCount();
    while (!viewerBox && GetTickCount() - start < 60000) {
      for (HWND w : OtherProcessesWindows())
        for (const std::string& text : ChildTexts(w))
          if (text.find(helpFile) != std::string::npos) {
            viewerBox = w;
            message = text;
          }
      Sleep(100);
    }
    ASSERT_NE(nullptr, viewerBox) << "the help viewer shows no message naming " << helpFile;
    PostMessageA(GetDlgItem(viewerBox, IDNO), BM_CLICK, 0, 0);
    ui::WaitForClose(viewerBox, 60000);
    ui::Sync(dialog);
    dialogAnswers = true;
  });
  EXPECT_TRUE(dialogAnswers);
  EXPECT_NE(std::string::npos, message.find("Cannot find")) << message;
  EXPECT_EQ(".HLP", helpFile.substr(helpFile.size() - 4));
  EXPECT_STREQ("", ScriptedCalls());
}

TEST_F(VandorDialog, TheApplicationShowsTheDialogAndEndsWhenItCloses) {
  CVandorApp app;
  BOOL keepRunning = TRUE;
  ui::Script script([&] {
    HWND dialog = WaitForMainDialog();
    ui::PressCloseBox(dialog);
    ui::WaitForClose(dialog);
  });
  keepRunning = app.InitInstance();
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_FALSE(keepRunning);
}

}  // namespace

namespace {

std::wstring VersionText(const std::vector<BYTE>& info, const wchar_t* name) {
  std::wstring path = std::wstring(L"\\StringFileInfo\\080403a8\\") + name;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || !length) return L"<none>";
  return static_cast<const wchar_t*>(value);
}

// The program's version information (the test program carries the same resources).
TEST(VandorResources, VersionInformation) {
  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  DWORD size = GetFileVersionInfoSizeW(program, nullptr);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(program, 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(MAKELONG(0, 1), fixed->dwFileVersionMS);
  EXPECT_EQ(MAKELONG(2, 0), fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
  EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
  EXPECT_EQ(std::wstring(L"虚拟串口驱动程序的安装及卸载程序"), VersionText(info, L"FileDescription"));
  EXPECT_EQ(std::wstring(L"虚拟串口安装卸载工具"), VersionText(info, L"ProductName"));
  EXPECT_EQ(std::wstring(L"1.0.0.2"), VersionText(info, L"FileVersion"));
  EXPECT_EQ(std::wstring(L"1.0.0.2"), VersionText(info, L"ProductVersion"));
}

// Under Wine's per-program version win98 (the vandor.dialog.win98 run): no removal of all virtual
// ports, and the system-wide removal reports what the library answers there (0).
// The win98 run's cases; skipped in the other runs.
class VandorDialogWin9x : public VandorDialog {
 protected:
  void SetUp() override {
    if (!IsWindows9x()) {
      // The win98 run sets VANDOR_EXPECT_WIN9X: there the version setting must have taken effect.
      ASSERT_EQ(nullptr, getenv("VANDOR_EXPECT_WIN9X")) << "Wine did not report Windows 9x";
      GTEST_SKIP() << "runs under the win98 version setting";
    }
    VandorDialog::SetUp();
  }
};

TEST_F(VandorDialogWin9x, RemoveAllPortsIsDisabledAndSystemWideReportsTheFailure) {
  ScriptUninstallVirtualCom(0);
  bool removeAllEnabled = true, systemWideEnabled = false;
  Seen seen;
  RunMainDialog([&](HWND dialog) {
    removeAllEnabled = ui::IsEnabled(ui::Control(dialog, IDC_REMOVE_ALL_PORTS));
    systemWideEnabled = ui::IsEnabled(ui::Control(dialog, IDC_REMOVE_ALL_PORTS_SYSTEM));
    ui::ClickId(dialog, IDC_REMOVE_ALL_PORTS_SYSTEM);
    ui::MessageBoxInfo box = ui::WaitForMessageBox();
    seen = SeenIn(box);
    ui::AnswerMessageBox(box, IDOK);
  });
  EXPECT_FALSE(removeAllEnabled);
  EXPECT_TRUE(systemWideEnabled);
  EXPECT_EQ(Text(kPortsRemovalFailed), seen.text);
  EXPECT_EQ(Exclamation(), seen.icon);
  EXPECT_STREQ("UninstallVirtualCom(-1);", ScriptedCalls());
}

// Windows 9x has no process tokens (OpenProcessToken fails there) and needs no privilege to
// restart: Yes restarts at once, without the flag that Windows 9x lacks.
BOOL WINAPI NoProcessTokens(HANDLE, DWORD, PHANDLE) {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

TEST_F(VandorDialogWin9x, YesRestartsWithoutAskingForThePrivilege) {
  testhook::ImportHook hook(GetModuleHandleA(nullptr), "advapi32.dll", "OpenProcessToken", (void*)&NoProcessTokens);
  ASSERT_TRUE(hook.Installed());
  Seen seen = ClickAndAnswer(IDC_UNINSTALL_DRIVER, IDYES);
  EXPECT_EQ(Text(kDriverRemoved), seen.text);
  EXPECT_EQ(std::vector<UINT>{EWX_REBOOT}, RestartRequests());
}

}  // namespace
