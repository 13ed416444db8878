// CDialog, data exchange, controls, message maps and message boxes on a real dialog.
#include <gtest/gtest.h>

#include "classlib/classlib.h"
#include "test_resources.h"
#include "test_support.h"
#include "uidriver/uidriver.h"

namespace ui = uidriver;

namespace {
// The dialog under test. Its data members are what the controls load when it opens and what OK
// saves back; the counters and flags record which handlers ran and are read after DoModal has
// returned.
class CFormDialog : public CDialog {
 public:
  explicit CFormDialog(CWnd* parent = nullptr) : CDialog(IDD_FORM, parent) {}

  CString m_name = "dev";
  int m_port = 8000;
  int m_flag = 1;
  CString m_baud = "96";       // no item is "96": loading selects the first that begins with it
  CString m_free = "custom";   // editable combo without such an item: shows the text
  int m_mode = 1;
  CEdit m_password;
  CIPAddressCtrl m_address;

  // When set, the hello button opens a second form instead of the message box.
  bool m_nestedOnHello = false;
  HWND m_nestedOwner = nullptr;
  int m_helloClicks = 0, m_modeChanges = 0, m_nameKillFocus = 0, m_addressChanges = 0, m_timerTicks = 0;
  bool m_destroyed = false;
  DWORD m_addressOnOk = 0;

 protected:
  // Serves both directions: it fills the controls on loading and the members on saving. Each DDV
  // check stands right after the DDX line of its own field, because a failed check puts the focus
  // on the field just exchanged.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_NAME, m_name);
    DDV_MaxChars(dx, m_name, 5);
    DDX_Text(dx, IDC_PORT, m_port);
    DDV_MinMaxInt(dx, m_port, 0, 65535);
    DDX_Check(dx, IDC_FLAG, m_flag);
    DDX_CBString(dx, IDC_BAUD, m_baud);
    DDX_CBString(dx, IDC_FREE_COMBO, m_free);
    DDX_CBIndex(dx, IDC_MODE, m_mode);
    DDX_Control(dx, IDC_PASSWORD, m_password);
    DDX_Control(dx, IDC_ADDRESS, m_address);
  }
  BOOL OnInitDialog() override {
    // The base call runs the first exchange, which attaches m_password and m_address to their
    // controls. The calls below need those windows, so they must come after it.
    CDialog::OnInitDialog();
    m_password.SetPasswordChar('*');
    m_address.SetAddress(10, 1, 1, 10);
    SetTimer(7, 20);
    // TRUE leaves the initial focus to the system.
    return TRUE;
  }
  void OnOK() override {
    // Read before the base call, while the address control surely still has its window. It also
    // runs when the base call then refuses to close, and the next OK overwrites the value.
    m_address.GetAddress(m_addressOnOk);
    CDialog::OnOK();
  }
  void OnSayHello() {
    ++m_helloClicks;
    if (m_nestedOnHello) {
      CFormDialog nested;  // no parent: the active window (this dialog) owns it
      nested.DoModal();
      m_nestedOwner = nested.m_nestedOwner;
      return;
    }
    AfxMessageBox(IDS_HELLO);
  }
  void OnModeChange() { ++m_modeChanges; }
  void OnNameKillFocus() { ++m_nameKillFocus; }
  void OnAddressChanged(NMHDR*, LRESULT* result) {
    ++m_addressChanges;
    *result = 0;
  }
  void OnTimer(UINT_PTR id) {
    if (id == 7) ++m_timerTicks;
  }
  void OnDestroy() {
    // The timer is stopped while the window still exists, before the base handling.
    KillTimer(7);
    m_destroyed = true;
    CDialog::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFormDialog, CDialog)
  ON_BN_CLICKED(IDC_SAY_HELLO, &CFormDialog::OnSayHello)
  ON_CBN_SELCHANGE(IDC_MODE, &CFormDialog::OnModeChange)
  ON_EN_KILLFOCUS(IDC_NAME, &CFormDialog::OnNameKillFocus)
  ON_NOTIFY(IPN_FIELDCHANGED, IDC_ADDRESS, &CFormDialog::OnAddressChanged)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

std::string FormCaption() { return Tr("Test form", "测试表单"); }

// Message boxes share the class #32770 with dialogs, so the caption is needed to tell the form
// from them.
HWND WaitForForm() { return ui::WaitForWindow("#32770", FormCaption().c_str()); }
}  // namespace

TEST(Dialog, LoadsControlsFromMembersAndSavesThemBackOnOk) {
  CFormDialog dlg;
  std::string name, port, baud, freeText, address, hello, helloCaption, typed;
  int flag = -1, mode = -1, fields = -1;
  char passwordChar = 0;
  HWND helloOwner = nullptr, form = nullptr;
  // DoModal does not return until the form closes, so the script has to be started before it. The
  // script keeps what it sees in these locals, and they are checked only after Join, when it has
  // ended.
  ui::Script script([&] {
    form = WaitForForm();
    ui::Snapshot(form, "classlib-form");
    name = ui::GetText(ui::Control(form, IDC_NAME));
    port = ui::GetText(ui::Control(form, IDC_PORT));
    flag = ui::CheckState(ui::Control(form, IDC_FLAG));
    baud = ui::ComboText(ui::Control(form, IDC_BAUD));
    freeText = ui::GetText(ui::Control(form, IDC_FREE_COMBO));
    mode = ui::ComboSelection(ui::Control(form, IDC_MODE));
    address = ui::IpAddressText(ui::Control(form, IDC_ADDRESS), &fields);
    passwordChar = static_cast<char>(SendMessageA(ui::Control(form, IDC_PASSWORD), EM_GETPASSWORDCHAR, 0, 0));

    ui::TypeText(ui::Control(form, IDC_NAME), "abcdefg");  // the exchange limited the edit to 5
    typed = ui::GetText(ui::Control(form, IDC_NAME));
    // Taking the focus away from the name edit makes it send EN_KILLFOCUS, which m_nameKillFocus
    // counts.
    ui::Focus(ui::Control(form, IDC_PORT));
    ui::SetText(ui::Control(form, IDC_PORT), "8001");
    ui::SetCheck(ui::Control(form, IDC_FLAG), false);
    ui::SelectComboText(ui::Control(form, IDC_BAUD), "115200");
    ui::SetText(ui::Control(form, IDC_FREE_COMBO), "zeta");
    // A choice like the user's sends CBN_SELCHANGE; selecting the item while loading does not.
    // That is why m_modeChanges ends at exactly 1.
    ui::SelectComboIndex(ui::Control(form, IDC_MODE), 0);
    ui::SetIpAddress(ui::Control(form, IDC_ADDRESS), 192, 168, 7, 9);

    ui::Click(ui::Control(form, IDC_SAY_HELLO));
    ui::MessageBoxInfo box = ui::WaitForMessageBox();
    hello = box.text;
    helloCaption = box.caption;
    // The owner must be read before the box is answered, since its window is gone afterwards.
    helloOwner = GetWindow(box.window, GW_OWNER);
    ui::AnswerMessageBox(box, IDOK);
    Sleep(100);  // let the 20 ms timer tick
    ui::PressOk(form);
  });
  INT_PTR result = dlg.DoModal();
  ASSERT_TRUE(script.Join()) << script.Error();

  EXPECT_EQ(IDOK, result);
  EXPECT_EQ("dev", name);
  EXPECT_EQ("8000", port);
  EXPECT_EQ(BST_CHECKED, flag);
  EXPECT_EQ("9600", baud);
  EXPECT_EQ("custom", freeText);
  EXPECT_EQ(1, mode);
  EXPECT_EQ("10.1.1.10", address);
  EXPECT_EQ(4, fields);
  EXPECT_EQ('*', passwordChar);
  EXPECT_EQ("abcde", typed);
  EXPECT_EQ(Tr("Hello from the string table", "来自字符串表的问候"), hello);
  EXPECT_EQ("classlib_ui_tests", helloCaption);
  EXPECT_EQ(form, helloOwner);

  EXPECT_STREQ("abcde", dlg.m_name);
  EXPECT_EQ(8001, dlg.m_port);
  EXPECT_EQ(0, dlg.m_flag);
  EXPECT_STREQ("115200", dlg.m_baud);
  EXPECT_STREQ("zeta", dlg.m_free);
  EXPECT_EQ(0, dlg.m_mode);
  EXPECT_EQ(static_cast<DWORD>(MAKEIPADDRESS(192, 168, 7, 9)), dlg.m_addressOnOk);
  EXPECT_EQ(1, dlg.m_helloClicks);
  EXPECT_EQ(1, dlg.m_modeChanges);
  EXPECT_GE(dlg.m_nameKillFocus, 1);  // more when another program took the activation
  EXPECT_GT(dlg.m_timerTicks, 0);
  EXPECT_TRUE(dlg.m_destroyed);
  EXPECT_EQ(nullptr, dlg.m_hWnd);
}

// The name field takes 5 bytes; in code page 936 a Chinese character takes 2 of them. Whatever
// way the text comes in (typed, replacing the selection, pasted), the edit keeps what fits, cut
// between characters, so OK takes it without a prompt.
TEST(Dialog, TheLengthLimitCountsBytesOfTheSystemCodePage) {
  if (GetACP() != 936) GTEST_SKIP() << "needs code page 936 (the zh_CN run)";
  CFormDialog dlg;
  std::string typed, typedAfterLetter, replaced, pasted;
  ui::Script script([&] {
    HWND form = WaitForForm();
    HWND name = ui::Control(form, IDC_NAME);
    ui::TypeText(name, "中文名字");
    typed = ui::GetText(name);
    ui::TypeText(name, "a中文名");
    typedAfterLetter = ui::GetText(name);
    SendMessageW(name, EM_SETSEL, 0, -1);
    SendMessageW(name, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\u540d\u5b57\u4e2d\u6587"));  // 名字中文
    replaced = ui::GetText(name);
    const wchar_t clip[] = L"xy\u4e2d\u6587";  // xy中文
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof clip);
      memcpy(GlobalLock(data), clip, sizeof clip);
      GlobalUnlock(data);
      SetClipboardData(CF_UNICODETEXT, data);
      CloseClipboard();
    }
    SendMessageW(name, EM_SETSEL, 0, -1);
    SendMessageW(name, WM_PASTE, 0, 0);
    pasted = ui::GetText(name);
    ui::PressOk(form);
    ui::WaitForClose(form);  // a length prompt would keep it open
  });
  const INT_PTR result = dlg.DoModal();
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ(typed, "中文");
  EXPECT_EQ(typedAfterLetter, "a中文");
  EXPECT_EQ(replaced, "名字");
  EXPECT_EQ(pasted, "xy中");
  EXPECT_EQ(IDOK, result);
  EXPECT_STREQ("xy中", dlg.m_name);
}

TEST(Dialog, FailedCheckShowsThePromptFocusesTheFieldAndKeepsTheDialogOpen) {
  struct Case {
    int control;
    const char* text;
    std::string prompt;
  };
  // The first three texts fail as integers, so the range check is not reached; 99999999999 has
  // only digits but exceeds the int maximum of 2147483647. 70000 and -1 are integers outside 0 to
  // 65535, and the last text has 8 characters where 5 are allowed.
  const Case cases[] = {
      {IDC_PORT, "abc", Tr("Enter an integer.", "请输入一个整数。")},
      {IDC_PORT, "", Tr("Enter an integer.", "请输入一个整数。")},
      {IDC_PORT, "99999999999", Tr("Enter an integer.", "请输入一个整数。")},
      {IDC_PORT, "70000", Tr("Enter an integer between 0 and 65535.", "请输入一个介于 0 和 65535 之间的整数。")},
      {IDC_PORT, "-1", Tr("Enter an integer between 0 and 65535.", "请输入一个介于 0 和 65535 之间的整数。")},
      {IDC_NAME, "abcdefgh", Tr("Enter no more than 5 characters.", "请输入不超过 5 个字符。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CFormDialog dlg;
    std::string prompt;
    bool stillOpen = false, focused = false;
    ui::Script script([&] {
      HWND form = WaitForForm();
      HWND field = ui::Control(form, c.control);
      // Setting the text is not held to the edit's limit of 5 as typing is, so all 8 characters
      // reach the check on OK.
      ui::SetText(field, c.text);
      ui::PressOk(form);
      ui::MessageBoxInfo box = ui::WaitForMessageBox();
      prompt = box.text;
      ui::AnswerMessageBox(box, IDOK);
      ui::Sync(form);
      stillOpen = IsWindowVisible(form) != FALSE;
      // Another program's window may hold the activation (tests run side by side); then this
      // thread has no focus at all and there is nothing to check.
      focused = ui::FocusedWindow(form) == field || ui::FocusedWindow(form) == nullptr;
      ui::SetText(ui::Control(form, IDC_PORT), " 42 ");  // blanks around a number are accepted
      // Both fields get valid values whichever one failed, so the second OK closes the form in
      // every case. Otherwise DoModal would not return.
      ui::SetText(ui::Control(form, IDC_NAME), "ok");
      ui::PressOk(form);
    });
    INT_PTR result = dlg.DoModal();
    ASSERT_TRUE(script.Join()) << script.Error();
    EXPECT_EQ(c.prompt, prompt);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focused);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(42, dlg.m_port);
  }
}

TEST(Dialog, CancelEscapeAndTheCloseBoxSaveNothing) {
  // Each way out gets a fresh dialog, so nothing carries over from the one before.
  const std::function<void(HWND)> ways[] = {ui::PressCancel, ui::PressEscape, ui::PressCloseBox};
  for (const auto& leave : ways) {
    CFormDialog dlg;
    ui::Script script([&] {
      HWND form = WaitForForm();
      // Both new values would pass their checks (the name has exactly 5 characters), so the
      // unchanged members show that leaving skipped the save, not that a check refused it.
      ui::SetText(ui::Control(form, IDC_NAME), "other");
      ui::SetText(ui::Control(form, IDC_PORT), "1");
      leave(form);
      ui::WaitForClose(form);
    });
    INT_PTR result = dlg.DoModal();
    ASSERT_TRUE(script.Join()) << script.Error();
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_STREQ("dev", dlg.m_name);
    EXPECT_EQ(8000, dlg.m_port);
  }
}

TEST(Dialog, WithoutParentTheActiveWindowOwnsIt) {
  CFormDialog outer;
  outer.m_nestedOnHello = true;
  HWND outerWnd = nullptr, nestedOwner = nullptr;
  ui::Script script([&] {
    outerWnd = WaitForForm();
    ui::Click(ui::Control(outerWnd, IDC_SAY_HELLO));
    HWND nested = nullptr;
    // Both forms have the same class and caption, so the search may return the outer one. It is
    // repeated until another window turns up, for at most 300 rounds of 15 ms, about 4.5 seconds
    // of sleeping.
    for (int i = 0; i < 300 && !nested; ++i, Sleep(15)) {
      HWND top = ui::FindWindowNow("#32770", FormCaption().c_str());
      if (top && top != outerWnd) nested = top;
    }
    if (!nested) throw ui::Failure("the nested dialog did not open");
    nestedOwner = GetWindow(nested, GW_OWNER);
    // The nested form goes first: its DoModal runs inside the outer form's click handler, which
    // cannot return before it closes.
    ui::PressCancel(nested);
    ui::WaitForClose(nested);
    ui::PressCancel(outerWnd);
  });
  outer.DoModal();
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ(outerWnd, nestedOwner);
}

namespace {
// Stands in for the system's input method: creates a window of `imeClass` just before the next
// dialog window of this thread, as Windows creates the default IME window before a thread's first
// top-level window. Installed after the class library's creation hook, it runs before it.
struct ImeWindowBeforeDialog {
  static const wchar_t* imeClass;
  static HWND imeWindow;
  static HHOOK hook;
  static LRESULT CALLBACK Proc(int code, WPARAM wp, LPARAM lp) {
    wchar_t cls[16] = {};
    if (code == HCBT_CREATEWND && imeClass && GetClassNameW(reinterpret_cast<HWND>(wp), cls, 16) &&
        wcscmp(cls, L"#32770") == 0) {
      const wchar_t* c = imeClass;
      imeClass = nullptr;
      imeWindow = CreateWindowExW(0, c, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    return CallNextHookEx(hook, code, wp, lp);
  }
};
const wchar_t* ImeWindowBeforeDialog::imeClass = nullptr;
HWND ImeWindowBeforeDialog::imeWindow = nullptr;
HHOOK ImeWindowBeforeDialog::hook = nullptr;

void RegisterWindowClass(const wchar_t* name, UINT style) {
  WNDCLASSW wc = {};
  wc.style = style;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}
}  // namespace

// The creation hook passes over input-method windows (a class with CS_IME, or the class "IME")
// and binds the dialog object to the dialog: its OnInitDialog runs and OK closes it.
TEST(Dialog, TheCreationHookPassesOverInputMethodWindows) {
  RegisterWindowClass(L"ClasslibTestIme", CS_IME);
  RegisterWindowClass(L"Ime", 0);  // the name alone, without the style
  for (const wchar_t* imeClass : {L"ClasslibTestIme", L"Ime"}) {
    SCOPED_TRACE(imeClass[1] == L'l' ? "CS_IME class" : "class IME");
    CFormDialog dlg;
    AfxHookWindowCreate(&dlg);  // the class library's hook first, so that ours runs before it
    ImeWindowBeforeDialog::imeClass = imeClass;
    ImeWindowBeforeDialog::imeWindow = nullptr;
    ImeWindowBeforeDialog::hook = SetWindowsHookExW(WH_CBT, ImeWindowBeforeDialog::Proc, nullptr, GetCurrentThreadId());
    ASSERT_NE(ImeWindowBeforeDialog::hook, nullptr);
    std::string name;
    bool bound = false;
    ui::Script script([&] {
      HWND form = WaitForForm();
      bound = CWnd::FromHandlePermanent(form) == &dlg;
      if (!bound) {
        EndDialog(form, IDABORT);  // the object never saw its dialog: nothing it does would close it
        throw ui::Failure("the dialog object was bound to another window");
      }
      name = ui::GetText(ui::Control(form, IDC_NAME));
      ui::PressOk(form);
      ui::WaitForClose(form);
    });
    const INT_PTR result = dlg.DoModal();
    UnhookWindowsHookEx(ImeWindowBeforeDialog::hook);
    const bool imeWindowMade = ImeWindowBeforeDialog::imeWindow != nullptr;
    if (imeWindowMade) DestroyWindow(ImeWindowBeforeDialog::imeWindow);
    ASSERT_TRUE(script.Join()) << script.Error();
    EXPECT_TRUE(imeWindowMade);
    EXPECT_TRUE(bound);
    EXPECT_EQ("dev", name) << "OnInitDialog showed the members";
    EXPECT_EQ(IDOK, result);
  }
}

TEST(Dialog, MissingTemplateGivesMinusOne) {
  // No template has the id 4242. DoModal fails without opening a window, so no script is needed to
  // close one.
  CDialog dlg(4242);
  EXPECT_EQ(-1, dlg.DoModal());
}

namespace {
// Window messages with fixed handlers: each is counted and passed on to the default handling.
class CCountingDialog : public CFormDialog {
 public:
  int m_sysCommands = 0, m_customSysCommands = 0, m_paints = 0, m_sizes = 0, m_minMax = 0;

 protected:
  void OnSysCommand(UINT id, LPARAM lp) {
    ++m_sysCommands;
    // The system uses the low four bits of a WM_SYSCOMMAND id itself, so they are masked off
    // before comparing. 0x10 stays 0x10, while SC_CLOSE (0xF060) does not match and goes on to the
    // base.
    if ((id & 0xFFF0) == 0x10)
      ++m_customSysCommands;  // our own menu item: handled here
    else
      CFormDialog::OnSysCommand(id, lp);  // SC_CLOSE and the rest: default (closes the dialog)
  }
  void OnPaint() {
    ++m_paints;
    CFormDialog::OnPaint();
  }
  void OnSize(UINT type, int cx, int cy) {
    ++m_sizes;
    CFormDialog::OnSize(type, cx, cy);
  }
  void OnGetMinMaxInfo(MINMAXINFO* info) {
    ++m_minMax;
    CFormDialog::OnGetMinMaxInfo(info);
  }
  DECLARE_MESSAGE_MAP()
};

// CFormDialog is named as the base map, so messages without an entry here, such as WM_TIMER, still
// reach its handlers.
BEGIN_MESSAGE_MAP(CCountingDialog, CFormDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()
}  // namespace

TEST(MessageMap, FixedHandlersRunAndUnhandledMessagesKeepTheirDefault) {
  CCountingDialog dlg;
  std::string captionSeen;
  bool stillOpenAfterCustom = false;
  ui::Script script([&] {
    HWND form = WaitForForm();
    captionSeen = ui::GetText(form);  // WM_GETTEXT: in no map, default handling
    // Posted, not sent, so the form handles it in its own message loop; the Sync that follows
    // comes before the visibility is read.
    PostMessageA(form, WM_SYSCOMMAND, 0x10, 0);
    ui::Sync(form);
    stillOpenAfterCustom = ui::IsVisible(form);
    SetWindowPos(form, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // RDW_UPDATENOW has the invalidated form painted before the call returns, so OnPaint has run
    // by the time the form closes.
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    MINMAXINFO info = {};  // the system asks only resizable windows; ask as it would
    SendMessageA(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    ui::PressCloseBox(form);  // SC_CLOSE through OnSysCommand to the default: IDCANCEL
    ui::WaitForClose(form);
  });
  INT_PTR result = dlg.DoModal();
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ(FormCaption(), captionSeen);
  EXPECT_TRUE(stillOpenAfterCustom);
  EXPECT_EQ(1, dlg.m_customSysCommands);
  // At least the custom command and the SC_CLOSE from the close box; only the first counts as
  // custom.
  EXPECT_GE(dlg.m_sysCommands, 2);
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_GT(dlg.m_paints, 0);
  EXPECT_GT(dlg.m_sizes, 0);
  EXPECT_GT(dlg.m_minMax, 0);
}
