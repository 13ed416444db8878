#include "classlib/dialog.h"

#include "classlib/app.h"
#include "classlib/module.h"

#include <string>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {
constexpr UINT kInitDataCodePage = 936;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
  ON_MESSAGE(WM_HELP, &CDialog::OnHelpMessage)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

namespace {
BOOL CALLBACK FirstEnabledVisible(HWND w, LPARAM lp) {
  if (!::IsWindowVisible(w) || !::IsWindowEnabled(w)) return TRUE;
  *reinterpret_cast<HWND*>(lp) = w;
  return FALSE;
}

// The active window of this thread; while another program is in the foreground the system may
// report none, and then the thread's topmost enabled window (its modal dialog) stands in.
HWND ThreadActiveWindow() {
  HWND h = ::GetActiveWindow();
  if (!h) ::EnumThreadWindows(::GetCurrentThreadId(), FirstEnabledVisible, reinterpret_cast<LPARAM>(&h));
  return h;
}
}  // namespace

HWND AfxGetSafeOwner(CWnd* parent) {
  HWND h = parent ? parent->m_hWnd : ThreadActiveWindow();
  while (h && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
  return h;
}

INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_INITDIALOG) return FALSE;
  CDialog* dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd));
  if (!dlg) {
    // The creation hook did not catch the window (it should); subclass it now.
    dlg = reinterpret_cast<CDialog*>(lp);
    if (!dlg || !dlg->SubclassWindow(hwnd)) return TRUE;
  }
  return dlg->OnInitDialog();
}

INT_PTR CDialog::DoModal() {
  AfxInitCommonControls();
  HINSTANCE res = AfxGetResourceHandle();
  HRSRC info = ::FindResourceA(res, MAKEINTRESOURCEA(m_nIDTemplate), reinterpret_cast<LPCSTR>(RT_DIALOG));
  HGLOBAL data = info ? ::LoadResource(res, info) : nullptr;
  const void* tmpl = data ? ::LockResource(data) : nullptr;
  if (!tmpl) return -1;
  HWND owner = AfxGetSafeOwner(m_pParentWnd);
  AfxHookWindowCreate(this);
  // A Unicode dialog keeps the template's texts whatever the system code page.
  INT_PTR r = ::DialogBoxIndirectParamW(res, static_cast<LPCDLGTEMPLATEW>(tmpl), owner, AfxDlgProc,
                                        reinterpret_cast<LPARAM>(this));
  AfxUnhookWindowCreate();
  return r;
}

BOOL CDialog::OnInitDialog() {
  ExecuteDlgInit(m_nIDTemplate);
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM wp, LPARAM lp) {
  if (CWnd::OnCommand(wp, lp)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(LOWORD(wp), HIWORD(wp));
}

LRESULT CDialog::OnHelpMessage(WPARAM, LPARAM) {
  if (!(GetStyle() & WS_CHILD) && OnCommand(MAKEWPARAM(ID_HELP, 0), 0)) return TRUE;
  return Default();
}

BOOL CDialog::ExecuteDlgInit(UINT templateId) {
  // Records: WORD control id, WORD message, DWORD length, bytes (text with its NUL); a 0 id ends.
  // The messages are the 16-bit list and combo "add string" numbers of the resource compiler.
  HINSTANCE res = AfxGetResourceHandle();
  HRSRC info = ::FindResourceA(res, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(240));
  if (!info) return TRUE;
  HGLOBAL data = ::LoadResource(res, info);
  const BYTE* p = data ? static_cast<const BYTE*>(::LockResource(data)) : nullptr;
  const BYTE* end = p ? p + ::SizeofResource(res, info) : nullptr;
  if (!p) return FALSE;
  while (p + 2 <= end) {
    WORD id = *reinterpret_cast<const WORD*>(p);
    if (id == 0 || p + 8 > end) break;
    WORD message = *reinterpret_cast<const WORD*>(p + 2);
    DWORD length = *reinterpret_cast<const DWORD*>(p + 4);
    const BYTE* text = p + 8;
    if (length > static_cast<DWORD>(end - text)) return FALSE;
    UINT msg = message == 0x0401 ? LB_ADDSTRING : message == 0x0403 ? CB_ADDSTRING : message;
    if (msg == LB_ADDSTRING || msg == CB_ADDSTRING) {
      // The item texts are in code page 936, the code page of the Chinese layouts; added as
      // wide text they show on any system.
      CString item(reinterpret_cast<const char*>(text), static_cast<int>(length));
      item.ReleaseBuffer();  // stop at the NUL that ends the text
      int n = ::MultiByteToWideChar(kInitDataCodePage, 0, item, -1, nullptr, 0);
      std::wstring wide(n > 0 ? static_cast<size_t>(n) : 1u, L'\0');
      if (n > 0) ::MultiByteToWideChar(kInitDataCodePage, 0, item, -1, &wide[0], n);
      ::SendDlgItemMessageW(m_hWnd, id, msg, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    p = text + length;
  }
  return TRUE;
}

CString AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pszAppName && *app->m_pszAppName) return CString(app->m_pszAppName);
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(AfxGetInstanceHandle(), path, MAX_PATH);
  CString name(path);
  int slash = name.ReverseFind('\\');
  name = name.Mid(slash + 1);
  int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

int AfxMessageBox(const char* text, UINT type, UINT helpId) {
  CString caption = AfxGetAppName();
  return ::MessageBoxA(AfxGetSafeOwner(nullptr), text ? text : "", caption, type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(stringId);
  return AfxMessageBox(text, type, helpId);
}
