#include "classlib/window.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "classlib/ddx.h"
#include "classlib/dialog.h"
#include "classlib/menu.h"
#include "classlib/module.h"
#include "thread_state.h"

IMPLEMENT_DYNAMIC(CWnd, CObject)

namespace {
PermanentMap<HWND, CWnd> g_windows;

// An input method's window: with an input method installed (every Chinese system) the system
// creates the thread's default IME window just before its first top-level window.
bool IsImeWindow(HWND h) {
  if (::GetClassLongPtrW(h, GCL_STYLE) & CS_IME) return true;
  wchar_t name[8] = {};
  return ::GetClassNameW(h, name, 8) && lstrcmpiW(name, L"IME") == 0;
}

// Binds the object waiting for its window to the next window the thread creates, passing over
// input-method windows.
LRESULT CALLBACK CbtHookProc(int code, WPARAM wp, LPARAM lp) {
  AfxThreadState& thread = AfxThreadState::Get();
  const HHOOK hook = thread.cbtHook;
  if (code == HCBT_CREATEWND && thread.wndToHook && !IsImeWindow(reinterpret_cast<HWND>(wp))) {
    CWnd* wnd = thread.wndToHook;
    thread.wndToHook = nullptr;
    wnd->SubclassWindow(reinterpret_cast<HWND>(wp));
  }
  return CallNextHookEx(hook, code, wp, lp);
}
}  // namespace

void AfxHookWindowCreate(CWnd* wnd) {
  AfxThreadState& thread = AfxThreadState::Get();
  if (!thread.cbtHook) thread.cbtHook = SetWindowsHookExA(WH_CBT, CbtHookProc, nullptr, GetCurrentThreadId());
  thread.wndToHook = wnd;
}

bool AfxUnhookWindowCreate() {
  AfxThreadState& thread = AfxThreadState::Get();
  bool hooked = thread.wndToHook == nullptr;
  thread.wndToHook = nullptr;
  if (thread.cbtHook) {
    UnhookWindowsHookEx(thread.cbtHook);
    thread.cbtHook = nullptr;
  }
  return hooked;
}

void AfxInitCommonControls() {
  static bool done = false;
  if (done) return;
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
  // A failed call leaves done false, so the next caller tries again.
  done = InitCommonControlsEx(&icc) != FALSE;
}

namespace {
// The A or W call must match the window's character set. With the wrong one the system may return
// a special handle instead of the procedure's address, and the comparison with OurProc would fail.
WNDPROC WindowProcOf(HWND h, bool unicode) {
  return reinterpret_cast<WNDPROC>(unicode ? GetWindowLongPtrW(h, GWLP_WNDPROC) : GetWindowLongPtrA(h, GWLP_WNDPROC));
}
WNDPROC SetWindowProc(HWND h, bool unicode, WNDPROC proc) {
  LONG_PTR p = reinterpret_cast<LONG_PTR>(proc);
  return reinterpret_cast<WNDPROC>(unicode ? SetWindowLongPtrW(h, GWLP_WNDPROC, p) : SetWindowLongPtrA(h, GWLP_WNDPROC, p));
}
WNDPROC OurProc(bool unicode) { return unicode ? AfxWndProcW : AfxWndProc; }
}  // namespace

LRESULT DispatchToWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool unicode);

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DispatchToWindow(hwnd, msg, wp, lp, false); }
LRESULT CALLBACK AfxWndProcW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DispatchToWindow(hwnd, msg, wp, lp, true); }

LRESULT DispatchToWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool unicode) {
  CWnd* wnd = g_windows.Find(hwnd);
  if (!wnd) return unicode ? ::DefWindowProcW(hwnd, msg, wp, lp) : ::DefWindowProcA(hwnd, msg, wp, lp);
  CurrentMessage& current = AfxThreadState::Get().message;
  const CurrentMessage saved = current;
  current = {hwnd, msg, wp, lp};
  LRESULT result;
  if (msg == WM_NCDESTROY) {
    // The last message: let the window finish, then forget it.
    WNDPROC super = wnd->m_pfnSuper;
    result = wnd->WindowProc(msg, wp, lp);
    if (g_windows.Find(hwnd) == wnd) {
      if (super && WindowProcOf(hwnd, wnd->m_bUnicode) == OurProc(wnd->m_bUnicode))
        SetWindowProc(hwnd, wnd->m_bUnicode, super);
      g_windows.Remove(hwnd);
      wnd->m_hWnd = nullptr;
      wnd->m_pfnSuper = nullptr;
      wnd->PostNcDestroy();
    }
  } else {
    result = wnd->WindowProc(msg, wp, lp);
  }
  // Looked up again: the handling may have ended the thread's outermost frame, and its state.
  AfxThreadState::Get().message = saved;
  return result;
}

CWnd::~CWnd() {
  // Ends the subclassing but does not destroy the window. A handle that was only attached has no
  // m_pfnSuper and is left alone.
  if (m_hWnd && m_pfnSuper) UnsubclassWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return hwnd ? g_windows.Find(hwnd) : nullptr; }

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* w = g_windows.Find(hwnd)) return w;
  return AfxThreadState::Get().tempWindows.Get(hwnd, [](HWND h) { return ::IsWindow(h) != FALSE; });
}

// Stores the handle only. The window's procedure and g_windows stay as they are, so its messages
// do not reach this object and FromHandlePermanent does not find it through this call.
BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd) return FALSE;
  m_hWnd = hwnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (m_pfnSuper) return UnsubclassWindow();
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  // Keeps the pairing one to one: an object holds one handle at most, and a handle has one
  // permanent object at most.
  if (!hwnd || m_hWnd || g_windows.Find(hwnd)) return FALSE;
  m_hWnd = hwnd;
  // Recorded before the procedure is swapped, because DispatchToWindow gives the messages of an
  // unknown handle to the system default, not to the window's former procedure.
  g_windows.Add(hwnd, this);
  m_bUnicode = ::IsWindowUnicode(hwnd) != FALSE;
  m_pfnSuper = SetWindowProc(hwnd, m_bUnicode, OurProc(m_bUnicode));
  // m_pfnSuper must not stay null: the destructor and Detach take a non-null value as the sign of
  // a subclassed window.
  if (!m_pfnSuper) m_pfnSuper = m_bUnicode ? ::DefWindowProcW : ::DefWindowProcA;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND child = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return child ? SubclassWindow(child) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  HWND h = m_hWnd;
  if (!h) return nullptr;
  if (m_pfnSuper && ::IsWindow(h) && WindowProcOf(h, m_bUnicode) == OurProc(m_bUnicode))
    SetWindowProc(h, m_bUnicode, m_pfnSuper);
  if (g_windows.Find(h) == this) g_windows.Remove(h);
  m_pfnSuper = nullptr;
  m_bUnicode = false;
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id) {
  if (m_hWnd) return FALSE;
  HINSTANCE inst = AfxGetInstanceHandle();
  // The size comes from the edges: left 10 and right 110 give a width of 100. For a child window
  // the menu argument carries the control id.
  HWND h = ::CreateWindowExA(exStyle, className, text ? text : "", style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), inst, nullptr);
  return h ? SubclassWindow(h) : FALSE;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

CWnd* CWnd::GetTopLevelParent() const {
  // Climbs while the window has WS_CHILD. An owned popup lacks that style, so the walk stops there
  // and does not go on to its owner.
  HWND h = m_hWnd;
  while (h && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
  return FromHandle(h);
}

void CWnd::GetWindowText(CString& text) const {
  int n = ::GetWindowTextLengthA(m_hWnd);
  // One character more than the length, for the terminator: "COM1" has n = 4 and needs 5. The text
  // is then cut to the count really copied, since the reported length may be larger.
  char* buf = text.GetBuffer(n + 1);
  int got = ::GetWindowTextA(m_hWnd, buf, n + 1);
  text.ReleaseBuffer(got > 0 ? got : 0);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  HWND child = ::GetDlgItem(m_hWnd, id);
  if (!child) return 0;
  FromHandle(child)->GetWindowText(text);
  return text.GetLength();
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  DWORD style = GetStyle();
  // Removal comes first, so a bit in both masks ends up set: style 5, remove 4, add 2 gives 3.
  DWORD updated = (style & ~remove) | add;
  if (style == updated) return FALSE;
  ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(updated));
  // The system caches frame data, so a change to frame styles shows only when the caller passes
  // SWP_FRAMECHANGED here.
  if (swpFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  return TRUE;
}

void CWnd::ScreenToClient(LPRECT r) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}

void CWnd::ClientToScreen(LPRECT r) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  // Declared outside the if block because caption may point into its text until MessageBoxA
  // returns.
  CString appName;
  if (!caption) {
    appName = AfxGetAppName();
    caption = appName;
  }
  return ::MessageBoxA(m_hWnd, text ? text : "", caption, type);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }

BOOL CWnd::UpdateData(BOOL save) {
  CDataExchange dx(this, save);
  DoDataExchange(&dx);
  return dx.Failed() ? FALSE : TRUE;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (!OnWndMsg(msg, wp, lp, &result)) result = DefWindowProc(msg, wp, lp);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (m_bUnicode) {
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, msg, wp, lp);
    return ::DefWindowProcW(m_hWnd, msg, wp, lp);
  }
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, msg, wp, lp);
  return ::DefWindowProcA(m_hWnd, msg, wp, lp);
}

LRESULT CWnd::Default() {
  const CurrentMessage& current = AfxThreadState::Get().message;
  return DefWindowProc(current.msg, current.wp, current.lp);
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the most derived map first and then its bases, so a derived class's entry wins over a
// base's for the same message. A null handler ends each table.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT msg, UINT code, UINT id) {
  const bool routed = msg == WM_COMMAND || msg == WM_NOTIFY;
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->handler; ++e) {
      if (e->message != msg) continue;
      // Only WM_COMMAND and WM_NOTIFY compare code and id. An entry with code 0 and ids 100 to 109
      // takes id 105 with code 0, but not id 110.
      if (!routed || (e->code == code && id >= e->idFirst && id <= e->idLast)) return e;
    }
  }
  return nullptr;
}

const AFX_MSGMAP_ENTRY* CWnd::FindEntry(UINT msg, UINT code, UINT id) const {
  return AfxFindMessageEntry(GetMessageMap(), msg, code, id);
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp) {
  UINT id = LOWORD(wp);
  const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, HIWORD(wp), id);
  if (!e) return FALSE;
  // The handler's return value is dropped, so a handled command leaves WindowProc's result at 0. A
  // wp of 0x00010064 means id 100 with code 1.
  e->handler(this, id, wp, lp);
  return TRUE;
}

BOOL CWnd::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lp);
  if (!hdr) return FALSE;
  const AFX_MSGMAP_ENTRY* e = FindEntry(WM_NOTIFY, hdr->code, static_cast<UINT>(hdr->idFrom));
  if (!e) return FALSE;
  *result = e->handler(this, static_cast<UINT>(hdr->idFrom), wp, lp);
  return TRUE;
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (msg == WM_COMMAND) return OnCommand(wp, lp);
  if (msg == WM_NOTIFY) return OnNotify(wp, lp, result);
  const AFX_MSGMAP_ENTRY* e = FindEntry(msg, 0, 0);
  if (!e) return FALSE;
  *result = e->handler(this, 0, wp, lp);
  return TRUE;
}
