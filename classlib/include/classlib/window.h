// CWnd: a C++ object over a Win32 window, and the message maps that route a window's messages
// to member functions.
//
// A CWnd is either permanent (it subclassed its window: every message of that window passes
// through CWnd::WindowProc, and FromHandle returns the object) or temporary (FromHandle wrapped a
// window nobody subclassed; the object lives until its window is gone and must not be kept).
//
// Message maps: a class that handles messages writes DECLARE_MESSAGE_MAP() in its declaration and
//   BEGIN_MESSAGE_MAP(CMyPage, CVuPropertyPage)
//     ON_BN_CLICKED(1047, &CMyPage::OnLocalIp)
//     ON_COMMAND_RANGE(32771, 32818, &CMyPage::OnLocalIpMenu)
//     ON_WM_TIMER()
//   END_MESSAGE_MAP()
// in its source. The map of the class is searched first, then its base class's; a message no map
// handles goes to the window's default handling (the procedure the window had before).
#pragma once
#include <windows.h>

#include "classlib/geometry.h"
#include "classlib/object.h"
#include "classlib/strings.h"

class CWnd;
class CMenu;
class CDataExchange;

// `self` is the window (or the application object) whose map holds the entry.
using AFX_MSG_HANDLER = LRESULT (*)(CObject* self, UINT id, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
  UINT message;  // window message; WM_COMMAND and WM_NOTIFY entries also match code and id
  UINT code;     // notification code (WM_COMMAND: HIWORD(wParam); WM_NOTIFY: NMHDR::code)
  UINT idFirst;  // control or command id range (WM_COMMAND and WM_NOTIFY only)
  UINT idLast;
  AFX_MSG_HANDLER handler;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// The first entry for the message in `map` or its base maps; nullptr when none handles it.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT msg, UINT code, UINT id);

#define DECLARE_MESSAGE_MAP()                  \
 protected:                                    \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                    \
    using ThisClass [[maybe_unused]] = theClass;                                       \
    using TheBaseClass = baseClass;                                                    \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                              \
  {0, 0, 0, 0, nullptr}};                                                              \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]};       \
  return &map;                                                                         \
  }

// One entry whose handler runs `body` with `self` (the object as ThisClass*), `id`, `wp`, `lp`.
#define AFX_MSG_ENTRY(msg, code, first, last, body)                                    \
  {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), \
   [](CObject* w, UINT id, WPARAM wp, LPARAM lp) -> LRESULT {                           \
     ThisClass* self = static_cast<ThisClass*>(w);                                      \
     (void)self; (void)id; (void)wp; (void)lp;                                          \
     body                                                                               \
   }},

// Commands and control notifications: void fn() / void fn(UINT id) for the ranges.
#define ON_COMMAND(id, fn) AFX_MSG_ENTRY(WM_COMMAND, 0, id, id, (self->*(fn))(); return 0;)
#define ON_COMMAND_RANGE(first, last, fn) AFX_MSG_ENTRY(WM_COMMAND, 0, first, last, (self->*(fn))(id); return 0;)
#define ON_CONTROL(code, id, fn) AFX_MSG_ENTRY(WM_COMMAND, code, id, id, (self->*(fn))(); return 0;)
#define ON_CONTROL_RANGE(code, first, last, fn) \
  AFX_MSG_ENTRY(WM_COMMAND, code, first, last, (self->*(fn))(id); return 0;)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
// WM_NOTIFY from a control: void fn(NMHDR*, LRESULT* result). E.g. ON_NOTIFY(IPN_FIELDCHANGED, 1018, fn).
#define ON_NOTIFY(code, id, fn)                                                        \
  AFX_MSG_ENTRY(WM_NOTIFY, code, id, id, LRESULT r = 0;                                 \
                (self->*(fn))(reinterpret_cast<NMHDR*>(lp), &r); return r;)
// Any message: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn) AFX_MSG_ENTRY(msg, 0, 0, 0, return (self->*(fn))(wp, lp);)

// Window messages with fixed handler names; CWnd's versions run the default handling.
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(wp)); return 0;)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return 0;)
#define ON_WM_SIZE() \
  AFX_MSG_ENTRY(WM_SIZE, 0, 0, 0, self->OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0;)
#define ON_WM_GETMINMAXINFO() \
  AFX_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp)); return 0;)
#define ON_WM_SYSCOMMAND() \
  AFX_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(static_cast<UINT>(wp), lp); return 0;)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); return 0;)
#define ON_WM_QUERYDRAGICON() \
  AFX_MSG_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, return reinterpret_cast<LRESULT>(self->OnQueryDragIcon());)

class CWnd : public CObject {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;
  // Gives the window its old procedure back; does not destroy it.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The permanent object of the window, else a temporary one (nullptr for a null handle).
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);

  // Subclassing: the window's messages go through this object until it is destroyed or unsubclassed.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  // Attach only wraps the handle (no subclassing); Detach forgets it.
  BOOL Attach(HWND hwnd);
  HWND Detach();

  // Creates a child (or any) window of a registered class and subclasses it.
  BOOL CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                CWnd* parent, UINT id);
  BOOL Create(const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, className, text, style, rect, parent, id);
  }
  BOOL DestroyWindow();

  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* GetTopLevelParent() const;
  static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

  LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageA(m_hWnd, msg, wp, lp); }
  BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessageA(m_hWnd, msg, wp, lp); }
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
    return ::SendDlgItemMessageA(m_hWnd, id, msg, wp, lp);
  }

  void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text ? text : ""); }
  int GetWindowText(char* buf, int size) const { return ::GetWindowTextA(m_hWnd, buf, size); }
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
  void SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text ? text : ""); }
  int GetDlgItemText(int id, CString& text) const;

  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);

  void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
  HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
  HICON SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
  }

  void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
  void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
  void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
  void ScreenToClient(LPRECT r) const;
  void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
  void ClientToScreen(LPRECT r) const;
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
  void MoveWindow(LPCRECT r, BOOL repaint = TRUE) {
    MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
  }
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }

  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

  // A message box owned by this window; the caption defaults to the application's name.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);
  CMenu* GetSystemMenu(BOOL revert) const;

  // Data exchange: save = TRUE moves the controls into the members with validation (FALSE when a
  // check failed: the prompt was shown and the focus is on the control), FALSE the other way.
  BOOL UpdateData(BOOL save = TRUE);
  virtual void DoDataExchange(CDataExchange* dx) {}

  virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
  virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
  // Runs the default handling of the message being processed.
  LRESULT Default();

  // Default handlers named by the ON_WM_xxx entries; each runs the default handling.
  void OnTimer(UINT_PTR id) { Default(); }
  void OnDestroy() { Default(); }
  void OnSize(UINT type, int cx, int cy) { Default(); }
  void OnGetMinMaxInfo(MINMAXINFO* info) { Default(); }
  void OnSysCommand(UINT id, LPARAM lp) { Default(); }
  void OnPaint() { Default(); }
  HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

 protected:
  // Returns TRUE when a map entry (or an override) handled the message.
  virtual BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
  virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
  // Called after the window is gone and the object forgot it.
  virtual void PostNcDestroy() {}

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  WNDPROC m_pfnSuper = nullptr;
  // The window is a Unicode window: it is subclassed and defaulted through the wide procedures,
  // so texts it was created with keep their characters whatever the system code page.
  bool m_bUnicode = false;

 private:
  const AFX_MSGMAP_ENTRY* FindEntry(UINT msg, UINT code, UINT id) const;
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK AfxWndProcW(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT DispatchToWindow(HWND, UINT, WPARAM, LPARAM, bool);
};

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK AfxWndProcW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Subclasses the next window this thread creates with `wnd` (used for dialogs and sheets, whose
// windows the system creates). Unhook once the creating call returned.
void AfxHookWindowCreate(CWnd* wnd);
bool AfxUnhookWindowCreate();

// Registers the common controls the dialogs use (IP address, tabs, ...); safe to call often.
void AfxInitCommonControls();
