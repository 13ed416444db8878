/*
 * Operates this process's windows from a script thread: it finds them by enumeration, reads them
 * with messages sent to the UI thread, and acts on them through sent or posted messages. After
 * most posted actions Sync posts a numbered marker and waits until a message hook on the UI thread
 * has noted that number in a shared atomic counter. The waiting calls poll through WaitUntil, and
 * most turn a timeout into a Failure. Script catches it, keeps its text and closes the windows
 * that were not open when the script was built. Script::Join ends the thread before it takes the
 * hooks away, and only then is the error text final.
 */
#include "uidriver/uidriver.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include "png_writer.h"

namespace uidriver {
namespace {

const UINT kPollMs = 15;

// ---- waiting until the UI thread has processed what was posted ----
// A WH_GETMESSAGE hook on the UI thread sees our marker message when the thread's (possibly
// nested) message loop fetches it, i.e. after everything posted earlier was handled or a handler
// entered a modal loop of its own.
UINT SyncMessage() {
  // Registering gives a number from the range above the private WM_USER and WM_APP ones, so the
  // marker cannot be mistaken for a window's own message. Both threads call this; a function-local
  // static is initialised once even then.
  static UINT msg = RegisterWindowMessageA("uidriver.sync");
  return msg;
}
// The highest marker number fetched so far. Numbers come from a pre-increment of g_syncNext and so
// start at 1, which leaves 0 to mean that none was seen.
std::atomic<unsigned> g_syncSeen{0};
std::atomic<unsigned> g_syncNext{0};
std::mutex g_hookMutex;
// One hook per UI thread id, guarded by g_hookMutex. An entry means the hook is in place, so the
// map must be emptied whenever the hooks are removed.
std::map<DWORD, HHOOK> g_hooks;

// Runs on the UI thread, inside its call that fetches a message, before the message is dispatched.
LRESULT CALLBACK GetMessageHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) {
    MSG* m = reinterpret_cast<MSG*>(lp);
    if (m->message == SyncMessage()) {
      unsigned seq = static_cast<unsigned>(m->wParam);
      unsigned seen = g_syncSeen.load();
      // Raises the counter to seq but never lowers it: with 7 seen and marker 5 fetched, the loop
      // ends at once. A failed exchange reloads `seen`, so the comparison is made again with the
      // current value.
      while (seq > seen && !g_syncSeen.compare_exchange_weak(seen, seq)) {
      }
      // The marker has served its purpose here; as WM_NULL it means nothing to the window
      // procedure it was posted to.
      m->message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// Must run before the marker is posted: a marker fetched with no hook in place would go unnoticed,
// and Sync would wait until its timeout.
void EnsureHook(DWORD thread) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  if (g_hooks.count(thread)) return;
  // The module handle may be null because the hooked thread and the hook procedure both belong to
  // this process.
  HHOOK h = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, thread);
  if (!h) throw Failure("cannot watch the UI thread's messages");
  g_hooks[thread] = h;
}

// The thread that owns the window; 0 once the window is gone. (Thread 0 means the foreground
// thread to GetGUIThreadInfo: a closed window must never be looked up through it.)
DWORD UiThreadOf(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

bool UiThreadInfo(HWND window, GUITHREADINFO* info) {
  const DWORD thread = UiThreadOf(window);
  // GetGUIThreadInfo fails unless the caller has filled in the structure's size.
  info->cbSize = sizeof *info;
  return thread && GetGUIThreadInfo(thread, info);
}

// Called by Join after the script thread has ended, so no Sync of that script still depends on a
// hook. Clearing the map lets a later script hook the same thread again.
void RemoveHooks() {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  for (auto& h : g_hooks) UnhookWindowsHookEx(h.second);
  g_hooks.clear();
}

// Names a window in failure messages. It also works for a window that is gone: class and text then
// come out empty and the handle remains. The text is cut to 60 bytes and the whole to the buffer.
std::string Describe(HWND w) {
  char buf[160];
  std::string text = GetText(w);
  snprintf(buf, sizeof buf, "window %p (%s \"%.60s\")", static_cast<void*>(w), ClassName(w).c_str(), text.c_str());
  return buf;
}

// Tests the condition before the clock, so it is tried at least once even with a timeout of 0. The
// unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. Time
// spent inside the condition counts too, so a slow one can overrun the limit.
template <class Pred>
bool WaitUntil(DWORD timeoutMs, Pred pred) {
  DWORD start = GetTickCount();
  for (;;) {
    if (pred()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(kPollMs);
  }
}

// The id stays 0 when the window no longer exists, so such a window does not match.
bool OfThisProcess(HWND w) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  return pid == GetCurrentProcessId();
}

// EnumWindows walks the windows of every process on the desktop, hence the filter. Returning TRUE
// keeps the enumeration going.
BOOL CALLBACK CollectVisibleOfProcess(HWND w, LPARAM lp) {
  if (OfThisProcess(w) && IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

BOOL CALLBACK CollectAll(HWND w, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

// The enumeration runs from the top of the z-order down, so the frontmost window comes first;
// FindWindowNow and MessageBoxOpen take the first match and depend on that.
std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> all;
  EnumWindows(CollectVisibleOfProcess, reinterpret_cast<LPARAM>(&all));
  return all;
}

// EnumChildWindows descends by itself, so the list holds grandchildren as well. Callers that want
// direct children have to compare GetParent, as IsPropertySheet does.
std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(parent, CollectAll, reinterpret_cast<LPARAM>(&all));
  return all;
}

bool IsPropertySheet(HWND w) {
  for (HWND c : Descendants(w))
    if (GetParent(c) == w && ClassName(c) == "SysTabControl32") return true;
  return false;
}

// A message box's text read as Unicode and given in code page 936, the code page of the tests'
// literals: a Chinese text shown through the wide call reads the same in a session of any code page.
std::string MessageText(HWND window) {
  DWORD_PTR len = 0;
  // A window that does not answer in time reads as empty, which the caller cannot tell from a
  // window without text.
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &len)) return "";
  std::wstring wide(len + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, len + 1, reinterpret_cast<LPARAM>(&wide[0]), SMTO_NORMAL, kDefaultTimeoutMs,
                      &got);
  // With a length of -1 the count includes the terminating zero: 1 means an empty text and 0 a
  // failed conversion. For "abc" n is 4, and the resize below drops the terminator again.
  const int n = WideCharToMultiByte(936, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return "";
  std::string text(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(936, 0, wide.c_str(), -1, &text[0], n, nullptr, nullptr);
  text.resize(strlen(text.c_str()));
  return text;
}

// A message box: a dialog whose children are only static texts and push buttons, with a text.
bool IsMessageBox(HWND w, MessageBoxInfo* info) {
  if (ClassName(w) != "#32770" || IsPropertySheet(w)) return false;
  // Collected in a local first, so the caller's structure stays untouched unless the window turns
  // out to be a message box.
  MessageBoxInfo found;
  found.window = w;
  for (HWND c : Descendants(w)) {
    std::string cls = ClassName(c);
    if (cls == "Button") {
      // Hidden buttons are left out, so the list holds only ids that a user could choose.
      if (IsWindowVisible(c)) found.buttons.push_back(GetDlgCtrlID(c));
    } else if (cls == "Static") {
      LONG style = GetWindowLongA(c, GWL_STYLE);
      // The icon is a static control too; whatever text it reports must not get into the message.
      if ((style & SS_TYPEMASK) == SS_ICON) continue;
      std::string t = MessageText(c);
      // Several texts are joined in enumeration order with a line break between them: "A" and "B"
      // become "A\nB".
      if (!t.empty()) found.text += found.text.empty() ? t : "\n" + t;
    } else {
      // Any other control, such as an edit or a combo, marks an ordinary dialog.
      return false;
    }
  }
  // A dialog whose button or text does not exist yet is rejected here and recognised by a later
  // poll. CloseEverything takes buttons.front() and relies on the list not being empty.
  if (found.buttons.empty() || found.text.empty()) return false;
  found.caption = GetText(w);
  if (info) *info = found;
  return true;
}

// Success means only that the message was queued. A caller that needs it handled has to wait
// afterwards, with Sync or WaitForClose.
void PostOrFail(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (!PostMessageA(w, msg, wp, lp)) throw Failure("cannot post to " + Describe(w));
}

// The window and the windows it lies in, up to its top-level window (not that one's owner).
bool AncestorsEnabled(HWND w) {
  // IsWindowEnabled reports only the window's own state: a button still counts as enabled while a
  // message box has disabled the dialog around it, so each level is asked. The walk stops at the
  // first window without WS_CHILD, because GetParent would return the owner from there.
  for (HWND h = w; h; h = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
    if (!IsWindowEnabled(h)) return false;
  return true;
}

// Sorted by screen position, because the enumeration follows the z-order and promises nothing
// about left to right. IpAddressText needs index 0 to be the leftmost field.
std::vector<HWND> IpFields(HWND ip) {
  std::vector<HWND> edits;
  for (HWND c : Descendants(ip))
    if (ClassName(c) == "Edit") edits.push_back(c);
  std::sort(edits.begin(), edits.end(), [](HWND a, HWND b) { return WindowRect(a).left < WindowRect(b).left; });
  return edits;
}

// Only the primary language counts, so every variety of Chinese gives "zh" and any other language
// gives "en".
std::string LanguageTag() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? "zh" : "en"; }
}  // namespace

// ---- Script ----

Script::Script(std::function<void()> body) {
  // Taken on the constructing thread before the script starts, so windows that the modal code
  // opens later count as new.
  std::vector<HWND> before = TopLevelWindows();
  // The body and the window list are copied, since the thread outlives this constructor. The
  // thread starts here and not in the initialiser list because m_error is declared after m_thread
  // and would not exist yet. The lambda keeps `this`, so the object must live until the join.
  m_thread = std::thread([this, body, before] {
    try {
      body();
      // The script is done, so the modal code should end: a window still open (typically a
      // message box nobody expected) would leave the test hanging.
      std::vector<HWND> left;
      // The result is not needed: `left` holds what the last poll found and is empty on success.
      WaitUntil(kDefaultTimeoutMs, [&] {
        left.clear();
        for (HWND w : TopLevelWindows())
          if (std::find(before.begin(), before.end(), w) == before.end()) left.push_back(w);
        return left.empty();
      });
      if (!left.empty()) {
        MessageBoxInfo box;
        // The message is composed before CloseEverything runs; afterwards the window would be gone
        // and its class and text would read as empty.
        m_error = "the script ended with " + Describe(left.front()) + " still open";
        if (IsMessageBox(left.front(), &box)) m_error += ": \"" + box.text + "\"";
        CloseEverything(kDefaultTimeoutMs, before);
      }
    } catch (const std::exception& e) {
      m_error = e.what();
      // Join takes an empty text for success, so a failure without a message needs one.
      if (m_error.empty()) m_error = "script failed";
      CloseEverything(kDefaultTimeoutMs, before);
    }
  });
}

// Destroying a std::thread that is still joinable terminates the process. This blocks until the
// script has ended, its clean-up included.
Script::~Script() { Join(); }

bool Script::Join() {
  // A std::thread may be joined only once; the flag makes later calls just report the result. The
  // join also makes the script thread's writes to m_error visible here.
  if (!m_joined) {
    m_thread.join();
    m_joined = true;
    RemoveHooks();
  }
  return m_error.empty();
}

// ---- finding ----

HWND FindWindowNow(const char* className, const char* caption) {
  for (HWND w : TopLevelWindows()) {
    // The class is compared first, since reading a caption sends messages to the window and can
    // wait for its thread. Both comparisons are exact.
    if (className && ClassName(w) != className) continue;
    if (caption && GetText(w) != caption) continue;
    return w;
  }
  return nullptr;
}

// The condition stores its find in `found`, so the window returned is the one that passed the
// test, without a second search.
HWND WaitForWindow(const char* className, const char* caption, DWORD timeoutMs) {
  HWND found = nullptr;
  if (!WaitUntil(timeoutMs, [&] { return (found = FindWindowNow(className, caption)) != nullptr; }))
    throw Failure(std::string("no window of class \"") + (className ? className : "*") + "\" with caption \"" +
                  (caption ? caption : "*") + "\" appeared");
  return found;
}

void WaitForClose(HWND window, DWORD timeoutMs) {
  if (!WaitUntil(timeoutMs, [&] { return !IsWindow(window) || !IsWindowVisible(window); }))
    throw Failure(Describe(window) + " did not close");
}

namespace {
// The controls of a dialog and of the dialogs inside it (a sheet's pages), nearest first; the
// windows inside a control (an IP address control's fields, a combo's edit) are not controls.
std::vector<HWND> DialogControls(HWND parent) {
  // Goes level by level: first the children of the parent, then those of each child dialog. On a
  // sheet the buttons therefore come before the pages' controls, and win when an id occurs in
  // both.
  std::vector<HWND> found, level = {parent};
  while (!level.empty()) {
    std::vector<HWND> next;
    for (HWND p : level)
      for (HWND c = GetWindow(p, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        found.push_back(c);
        if (ClassName(c) == "#32770") next.push_back(c);
      }
    level = next;
  }
  return found;
}
}  // namespace

bool HasControl(HWND parent, int id) {
  for (HWND c : DialogControls(parent))
    if (GetDlgCtrlID(c) == id) return true;
  return false;
}

HWND Control(HWND parent, int id) {
  // A page that has been shown stays a child of the sheet but is hidden, so its controls are still
  // found. The first hidden match is only a fallback: it can be read, while Click refuses it.
  HWND hidden = nullptr;
  for (HWND c : DialogControls(parent)) {
    if (GetDlgCtrlID(c) != id) continue;
    if (IsWindowVisible(c)) return c;
    if (!hidden) hidden = c;
  }
  if (!hidden) throw Failure("no control " + std::to_string(id) + " in " + Describe(parent));
  return hidden;
}

void Sync(HWND window) {
  const DWORD thread = UiThreadOf(window);
  // The action just posted may have closed the window already; that counts as processed, not as a
  // failure.
  if (!thread) return;
  EnsureHook(thread);
  unsigned seq = ++g_syncNext;
  if (!PostMessageA(window, SyncMessage(), seq, 0)) return;  // the window went away meanwhile
  // A destroyed window takes its queued messages with it, so the marker may never be fetched; the
  // IsWindow test ends the wait in that case.
  if (!WaitUntil(kDefaultTimeoutMs, [&] { return g_syncSeen.load() >= seq || !IsWindow(window); }))
    throw Failure("the UI thread of " + Describe(window) + " does not answer");
}

// ---- reading ----

std::string GetText(HWND window) {
  // Uses a timeout because a plain send would block the script for good if the UI thread hung. On
  // a timeout the result is "", the same as for an empty text.
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &len)) return "";
  std::string text(len + 1, '\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, len + 1, reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL, kDefaultTimeoutMs,
                      &got);
  // WM_GETTEXTLENGTH may report more than the text really has, so the string is cut at the first
  // zero.
  text.resize(strlen(text.c_str()));
  return text;
}

// The buffer starts zeroed, so a window that is gone gives "". Names longer than 63 characters are
// cut.
std::string ClassName(HWND window) {
  char buf[64] = {};
  GetClassNameA(window, buf, sizeof buf);
  return buf;
}

bool IsEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }
bool IsVisible(HWND window) { return IsWindowVisible(window) != FALSE; }
// A plain send without a timeout, as in the other control queries: it returns once the UI thread
// has handled it.
int CheckState(HWND button) { return static_cast<int>(SendMessageA(button, BM_GETCHECK, 0, 0)); }
int ComboSelection(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  // An error gives -1, the loop does not run and the list stays empty.
  int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    int len = static_cast<int>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0));
    std::string t(static_cast<size_t>(len > 0 ? len : 0) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&t[0]));
    t.resize(strlen(t.c_str()));
    items.push_back(t);
  }
  return items;
}

std::string ComboText(HWND combo) {
  // The low two bits hold the combo's type. Only a drop-down list has no edit part; for the other
  // types the window text is what the edit shows.
  if ((GetWindowLongA(combo, GWL_STYLE) & 3) != CBS_DROPDOWNLIST) return GetText(combo);
  int sel = ComboSelection(combo);
  if (sel < 0) return "";
  std::vector<std::string> items = ComboItems(combo);
  // The list is read after the selection and may have become shorter in between, so the index is
  // checked again.
  return sel < static_cast<int>(items.size()) ? items[static_cast<size_t>(sel)] : "";
}

std::string IpAddressText(HWND ipControl, int* nonBlankFields) {
  DWORD address = 0;
  // The message fills the packed address and returns the number of fields that are not blank.
  int count = static_cast<int>(SendMessageA(ipControl, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
  if (nonBlankFields) *nonBlankFields = count;
  std::vector<HWND> fields = IpFields(ipControl);
  std::string text;
  for (int i = 0; i < 4; ++i) {
    if (i) text += '.';
    // A blank field counts as 0 in the packed address, so only the field's own text tells blank
    // from zero.
    bool blank = i < static_cast<int>(fields.size()) && GetText(fields[static_cast<size_t>(i)]).empty();
    // The first field sits in the highest byte: in 0x0A141E28 field 1 is shifted by 16 and gives
    // 0x14, which is 20. If that field is blank the text becomes "10..30.40".
    if (!blank) text += std::to_string((address >> (24 - 8 * i)) & 0xFF);
  }
  return text;
}

RECT WindowRect(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return r;
}

RECT RectInParent(HWND window) {
  RECT r = WindowRect(window);
  // A RECT has the layout of two points, so both corners are converted in one call; the null
  // source window stands for screen coordinates.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

HWND FocusedWindow(HWND anyWindowOfTheUiThread) {
  GUITHREADINFO info = {};
  return UiThreadInfo(anyWindowOfTheUiThread, &info) ? info.hwndFocus : nullptr;
}

bool WaitForFocus(HWND window) {
  // The root follows the parent chain only, so it is the dialog's own frame and not the window
  // that owns it.
  const HWND top = GetAncestor(window, GA_ROOT);
  return WaitUntil(kDefaultTimeoutMs, [&] {
    GUITHREADINFO info = {};
    if (!UiThreadInfo(window, &info)) return false;
    if (info.hwndFocus == window) return true;
    // The session took the activation from the UI thread (a late X focus report, see
    // docs/wine-notes.md): activate the window again, as a user's click would, and its dialog
    // gives the focus back to the control that had it.
    if (!info.hwndActive && top) SetForegroundWindow(top);
    return false;
  });
}

// ---- acting ----

void SetText(HWND window, const std::string& text) {
  // Sent and not posted: the pointer into `text` has to stay valid until the control has copied
  // the characters.
  SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TypeText(HWND edit, const std::string& text) {
  // The range 0 to -1 selects everything. The backspace then deletes it, so an empty `text` still
  // clears the edit.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, VK_BACK, 1);
  // A keyboard or an input method hands a Unicode window one UTF-16 character per WM_CHAR.
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  // An empty text or a failed conversion gives n = 0, and nothing is typed after the clearing.
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
  // A character outside the basic plane goes out as two messages, one per surrogate. Each send
  // returns after the edit has handled it, so no Sync is needed.
  for (wchar_t c : wide) SendMessageW(edit, WM_CHAR, c, 1);
}

// Acts in a fixed order: refuse what a user could not click, change the state, notify, wait. The
// state has to change before the notification, because a dialog's handler usually reads it from
// the button.
void Click(HWND button) {
  if (!IsWindowVisible(button)) throw Failure("cannot click hidden " + Describe(button));
  if (!AncestorsEnabled(button)) throw Failure("cannot click disabled " + Describe(button));
  // A real click needs the mouse capture, which the system may refuse to a window that is not in
  // the foreground; so the driver does what the button would do: change an automatic check box's
  // or radio button's state, then notify the dialog.
  LONG type = GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK;
  if (type == BS_AUTOCHECKBOX) {
    // Setting the state does not tell the dialog about a click; the WM_COMMAND below does.
    SendMessageA(button, BM_SETCHECK, CheckState(button) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  } else if (type == BS_AUTO3STATE) {
    // Steps through unchecked, checked and indeterminate (0, 1, 2) and back to 0.
    SendMessageA(button, BM_SETCHECK, (CheckState(button) + 1) % 3, 0);
  } else if (type == BS_AUTORADIOBUTTON) {
    HWND parent = GetParent(button);
    // The walk wraps round at the end of the group, so it ends on coming back to the clicked
    // button. Other kinds of control in the group are left alone.
    for (HWND c = GetNextDlgGroupItem(parent, button, FALSE); c && c != button; c = GetNextDlgGroupItem(parent, c, FALSE))
      if ((GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
  }
  // Carries the id, the code and the handle as a real button would send them. If this were sent, a
  // handler that opens a message box would block the very script that has to answer it.
  PostOrFail(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
  Sync(button);
}

void ClickId(HWND parent, int id) { Click(Control(parent, id)); }

void SetCheck(HWND checkBox, bool ticked) {
  // A box already in the wanted state is not clicked, so its dialog gets no notification either.
  if ((CheckState(checkBox) == BST_CHECKED) != ticked) Click(checkBox);
}

void SelectComboIndex(HWND combo, int index) {
  if (!AncestorsEnabled(combo)) throw Failure("cannot select in disabled " + Describe(combo));
  // An index of -1 clears the selection, yet CB_SETCURSEL returns CB_ERR for it too; only an index
  // from 0 up makes that an error.
  if (SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR && index >= 0)
    throw Failure("no item " + std::to_string(index) + " in " + Describe(combo));
  // CB_SETCURSEL does not notify the dialog by itself, so the notification a user's choice would
  // cause is posted here.
  PostOrFail(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
             reinterpret_cast<LPARAM>(combo));
  Sync(combo);
}

void SelectComboText(HWND combo, const std::string& itemText) {
  std::vector<std::string> items = ComboItems(combo);
  // Needs the whole text to match, case included; among equal items the first is chosen.
  auto it = std::find(items.begin(), items.end(), itemText);
  if (it == items.end()) throw Failure("no item \"" + itemText + "\" in " + Describe(combo));
  SelectComboIndex(combo, static_cast<int>(it - items.begin()));
}

void SetIpAddress(HWND ipControl, BYTE f0, BYTE f1, BYTE f2, BYTE f3) {
  SendMessageA(ipControl, IPM_SETADDRESS, 0, static_cast<LPARAM>(MAKEIPADDRESS(f0, f1, f2, f3)));
}

void ClearIpAddress(HWND ipControl) { SendMessageA(ipControl, IPM_CLEARADDRESS, 0, 0); }

void Focus(HWND control) {
  // The focus belongs to the UI thread's input state, so the dialog is asked to move it. TRUE says
  // that the first parameter is a control handle and not a direction.
  PostOrFail(GetParent(control), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  Sync(control);
}

// ---- property sheets ----

int PageCount(HWND sheet) {
  // A window that gives no tab control counts as having no pages, so SelectPage refuses every
  // index for it.
  HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  return tab ? static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

HWND ActivePage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

int ActivePageIndex(HWND sheet) {
  HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  return tab ? static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)) : -1;
}

HWND PageWindow(HWND sheet, int index) {
  // PSM_INDEXTOHWND answers only for pages that have been created.
  return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_INDEXTOHWND, static_cast<WPARAM>(index), 0));
}

std::vector<std::string> TabTitles(HWND sheet) {
  std::vector<std::string> titles;
  HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  int n = tab ? static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < n; ++i) {
    // Zeroed for each tab, so a failed query gives an empty title; longer titles are cut at 255
    // bytes.
    char buf[256] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    titles.push_back(buf);
  }
  return titles;
}

void SelectPage(HWND sheet, int index) {
  if (index < 0 || index >= PageCount(sheet)) throw Failure("no page " + std::to_string(index));
  // Returning normally does not prove the change: when the page being left refuses, the old one
  // stays. ActivePageIndex tells which page is shown.
  PostOrFail(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
  Sync(sheet);
}

void PressSheetButton(HWND sheet, int psbtn) {
  PostOrFail(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(psbtn), 0);
  Sync(sheet);
}

// ---- dialogs ----

void PressOk(HWND dialog) { Click(Control(dialog, IDOK)); }
void PressCancel(HWND dialog) { Click(Control(dialog, IDCANCEL)); }

void PressEscape(HWND dialog) {
  HWND target = FocusedWindow(dialog);
  // Without a focused control the key goes to the dialog itself. For a dialog that is gone the
  // post below then fails and throws.
  if (!target) target = dialog;
  PostOrFail(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  // The key down may close the dialog before the key up is posted: then nobody is left to get it.
  if (!PostMessageA(target, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)) && IsWindow(target))
    throw Failure("cannot post to " + Describe(target));
  Sync(dialog);
}

void PressCloseBox(HWND window) {
  // Posted because closing may bring up a question; Sync returns once that box runs its own
  // message loop.
  PostOrFail(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  Sync(window);
}

// ---- message boxes ----

bool MessageBoxOpen(MessageBoxInfo* info) {
  for (HWND w : TopLevelWindows())
    if (IsMessageBox(w, info)) return true;
  return false;
}

MessageBoxInfo WaitForMessageBox(DWORD timeoutMs) {
  MessageBoxInfo info;
  if (!WaitUntil(timeoutMs, [&] { return MessageBoxOpen(&info); })) throw Failure("no message box appeared");
  return info;
}

void AnswerMessageBox(const MessageBoxInfo& box, int buttonId) {
  // Checked against the ids collected when the box was found, so a wrong id fails at once instead
  // of as a timeout.
  if (std::find(box.buttons.begin(), box.buttons.end(), buttonId) == box.buttons.end())
    throw Failure("the message box \"" + box.text + "\" has no button " + std::to_string(buttonId));
  PostOrFail(box.window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
             reinterpret_cast<LPARAM>(GetDlgItem(box.window, buttonId)));
  // Waits for the close and not just for Sync, so that a following WaitForMessageBox cannot find
  // this same box again.
  WaitForClose(box.window);
}

// ---- pop-up menus ----

HWND WaitForPopupMenu(DWORD timeoutMs) { return WaitForWindow("#32768", nullptr, timeoutMs); }

namespace {
HMENU MenuOf(HWND popup) {
  // The pop-up is only a window that displays a menu; the item functions need the menu handle
  // behind it.
  HMENU m = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
  if (!m) throw Failure("no menu behind " + Describe(popup));
  return m;
}
}  // namespace

std::vector<std::string> MenuItems(HWND popup) {
  HMENU m = MenuOf(popup);
  std::vector<std::string> items;
  for (int i = 0, n = GetMenuItemCount(m); i < n; ++i) {
    char buf[256] = {};
    // Read by position, so separators keep their place in the list and an index found here fits
    // ChooseMenuItem.
    GetMenuStringA(m, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
    items.push_back(buf);
  }
  return items;
}

std::vector<UINT> MenuItemIds(HWND popup) {
  HMENU m = MenuOf(popup);
  std::vector<UINT> ids;
  // GetMenuItemID returns -1 for an item that opens a submenu, which appears here as the largest
  // UINT.
  for (int i = 0, n = GetMenuItemCount(m); i < n; ++i) ids.push_back(GetMenuItemID(m, i));
  return ids;
}

void ChooseMenuItem(HWND popup, int position) {
  HMENU m = MenuOf(popup);
  int n = GetMenuItemCount(m);
  if (position < 0 || position >= n) throw Failure("no menu item at " + std::to_string(position));
  // The menu's keyboard handling skips separators; count the items it stops at.
  int steps = 0;
  // For Open, a separator and Save, position 2 gives two steps: the first Down key highlights Open
  // and the second Save. This counts from a menu with nothing highlighted yet.
  for (int i = 0; i <= position; ++i) {
    MENUITEMINFOA mi = {};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(m, static_cast<UINT>(i), TRUE, &mi);
    if (!(mi.fType & MFT_SEPARATOR)) ++steps;
  }
  for (int i = 0; i < steps; ++i) PostOrFail(popup, WM_KEYDOWN, VK_DOWN, 0x00500001);
  PostOrFail(popup, WM_KEYDOWN, VK_RETURN, 0x001C0001);
  WaitForClose(popup);
}

void DismissMenu(HWND popup) {
  PostOrFail(popup, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  WaitForClose(popup);
}

// ---- screenshots ----

namespace {
bool CaptureScreenRect(const RECT& r, const std::string& path) {
  int w = r.right - r.left, h = r.bottom - r.top;
  // Also catches a window that is gone, whose rectangle reads as all zeros.
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top row first
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (bmp && bits) {
    HGDIOBJ old = SelectObject(mem, bmp);
    ok = BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY) != FALSE;
    // GDI may batch its drawing; the flush makes sure the copy has reached the bitmap before its
    // memory is read directly.
    GdiFlush();
    // A bitmap must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    if (ok) {
      // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
      // The rows handed to WritePng have no padding, so source and target offsets are computed
      // separately.
      const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~static_cast<size_t>(3);
      std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
      const uint8_t* src = static_cast<const uint8_t*>(bits);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uint8_t* p = src + y * stride + x * 3;  // blue, green, red
          uint8_t* q = &rgb[(static_cast<size_t>(y) * w + x) * 3];
          q[0] = p[2];
          q[1] = p[1];
          q[2] = p[0];
        }
      ok = WritePng(path, w, h, rgb);
    }
  }
  // Deleting the bitmap also frees the memory behind `bits`, so this has to follow the pixel copy.
  if (bmp) DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return ok;
}
}  // namespace

bool SaveScreenshot(const std::string& pngPath) {
  RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return CaptureScreenRect(r, pngPath);
}

bool SaveWindowShot(HWND window, const std::string& pngPath) {
  // Make sure the window and its children are painted before the copy.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  Sync(window);
  // The pixels are taken from the screen and not from the window, so the display gets a moment to
  // show what was painted.
  Sleep(150);
  return CaptureScreenRect(WindowRect(window), pngPath);
}

void Snapshot(HWND window, const std::string& name) {
  const char* dir = getenv("ZENTA_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  // Every level of the folder: a fresh build tree has none of them.
  const std::string folder = dir;
  // The search starts at 1 so that a leading slash is not taken for a folder: "/a/b" creates "/a"
  // here and "/a/b" below. Results are ignored because the folders may already exist; a folder
  // that cannot be made shows up when saving fails.
  for (size_t end = folder.find_first_of("/\\", 1); end != std::string::npos; end = folder.find_first_of("/\\", end + 1))
    CreateDirectoryA(folder.substr(0, end).c_str(), nullptr);
  CreateDirectoryA(dir, nullptr);
  std::string path = std::string(dir) + "\\" + name + "-" + LanguageTag() + ".png";
  if (!SaveWindowShot(window, path)) throw Failure("cannot save the screenshot " + path);
}

// ---- clean-up ----

void CloseEverything(DWORD timeoutMs, const std::vector<HWND>& keep) {
  // Lists the windows afresh on each pass, because closing one can uncover or open another.
  // Running out of time is not reported.
  WaitUntil(timeoutMs, [&] {
    std::vector<HWND> windows;
    for (HWND w : TopLevelWindows())
      if (std::find(keep.begin(), keep.end(), w) == keep.end()) windows.push_back(w);
    for (HWND w : windows) {
      MessageBoxInfo box;
      if (ClassName(w) == "#32768") {
        PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
      } else if (IsMessageBox(w, &box)) {
        // Presses the first visible button, since a box with only Yes and No has no Cancel to
        // press.
        PostMessageA(w, WM_COMMAND, MAKEWPARAM(box.buttons.front(), BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(w, box.buttons.front())));
      } else if (IsPropertySheet(w)) {
        PostMessageA(w, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
      } else {
        // A dialog normally ends on IDCANCEL; WM_CLOSE is for windows that ignore that command.
        // Failed posts do not matter here, as the window may have gone since it was listed.
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
        PostMessageA(w, WM_CLOSE, 0, 0);
      }
    }
    if (windows.empty()) return true;
    // Gives the UI thread time to act before the same windows get the messages again.
    Sleep(100);
    return false;
  });
}

}  // namespace uidriver
