/*
 * Moves values between a dialog's controls and its members, checks them on the way in, and shows
 * the prompt when a check fails. The DDX functions look up their control through CDataExchange,
 * which remembers it as the last control; the DDV functions and Fail then work on that record, so
 * a DDV call belongs directly after the DDX call for its control. m_bSaveAndValidate picks the
 * direction. The first failure sets a flag that makes the remaining DDX and DDV calls of that
 * exchange return at once, so the user sees one prompt per attempt.
 */
#include "classlib/ddx.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "classlib/controls.h"
#include "classlib/dialog.h"
#include "classlib/window.h"

namespace {
// The class library's own prompts; the dialogs' string tables do not carry them.
struct PromptText {
  const wchar_t* english;
  const wchar_t* chinese;
};
// Indexed by the numeric value of AfxPrompt, so the order here and in the older table must follow
// that enumeration.
const PromptText kPrompts[] = {
    {L"Enter an integer.", L"请输入一个整数。"},
    {L"Enter an integer between %1 and %2.", L"请输入一个介于 %1 和 %2 之间的整数。"},
    {L"Enter a positive integer between %1 and %2.", L"请输入一个介于 %1 和 %2 之间的正整数。"},
    {L"Enter no more than %1 characters.", L"请输入不超过 %1 个字符。"},
};
// The older class library's prompts: English only, whatever the UI language.
const wchar_t* const kOlderPrompts[] = {
    L"Please enter an integer.",
    L"Please enter an integer between %1 and %2.",
    L"Please enter a positive integer between %1 and %2.",
    L"Please enter no more than %1 characters.",
};
// Compares only the number of texts; a changed order would still compile and show the wrong
// prompt.
static_assert(sizeof(kOlderPrompts) / sizeof(kOlderPrompts[0]) == sizeof(kPrompts) / sizeof(kPrompts[0]),
              "one older text per prompt");

// Each module that links the class library keeps its own choice.
AfxPromptStyle g_promptStyle = AfxPromptStyle::Current;

LANGID ThreadUiLanguage() {
  using GetThreadUILanguageFn = LANGID(WINAPI*)();
  // Looked up at run time and kept after the first call; a system without this export falls back
  // to the user's default UI language.
  static auto fn = reinterpret_cast<GetThreadUILanguageFn>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "GetThreadUILanguage")));
  return fn ? fn() : ::GetUserDefaultUILanguage();
}

std::wstring Widen(const char* s) {
  if (!s) return std::wstring();
  // The length -1 makes the count include the terminating NUL: "100" gives 4, and the resize below
  // trims the string to 3 characters. A failed conversion ends as an empty string.
  int n = ::MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, s, -1, &w[0], n);
  w.resize(wcslen(w.c_str()));
  return w;
}

bool IsEditable(HWND combo) {
  // The low two bits hold the combo type, and the drop-down list, the one without an edit field,
  // has both set. Testing a single bit would confuse the types.
  return (::GetWindowLongA(combo, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST;
}

CString ControlText(HWND h) {
  CString text;
  int n = ::GetWindowTextLengthA(h);
  char* buf = text.GetBuffer(n + 1);
  int got = ::GetWindowTextA(h, buf, n + 1);
  // The length asked for beforehand can exceed what is copied, so the string is cut to the count
  // really received.
  text.ReleaseBuffer(got > 0 ? got : 0);
  return text;
}

// Decimal integer with optional sign and surrounding blanks; false for anything else or overflow.
bool ParseLong(const char* text, long long lo, long long hi, long long& out) {
  while (*text == ' ' || *text == '\t') ++text;
  // Blank text is a failure, not zero.
  if (!*text) return false;
  char* end = nullptr;
  // strtoll leaves errno alone on success, so an old ERANGE would otherwise reject a good number.
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (end == text || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Anything left after the blanks rejects the text: "12 a" stops at the a. With a lower limit of
  // 0, "-1" parses but fails here, so it cannot wrap to a huge unsigned value.
  if (*end || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The limits must fit Int, or the final cast would change the number, and the format must match
// Int because the value goes through a variable argument list. On failure the member keeps its
// former value.
template <class Int>
void TextAsInteger(CDataExchange* dx, int id, Int& value, long long lo, long long hi, const char* format) {
  if (dx->Failed()) return;
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (!dx->m_bSaveAndValidate) {
    CString text;
    text.Format(format, value);
    ::SetWindowTextA(h, text);
    return;
  }
  long long parsed = 0;
  if (!ParseLong(ControlText(h), lo, hi, parsed)) {
    // Out-of-range numbers get this same prompt. It comes before Fail, so the focus moves once the
    // box is closed.
    AfxShowPrompt(AfxPrompt::ParseInt);
    dx->Fail();
    return;
  }
  value = static_cast<Int>(parsed);
}
}  // namespace

bool AfxIsIntegerText(const char* text, int lo, int hi) {
  long long parsed = 0;
  return text && ParseLong(text, lo, hi, parsed);
}

void AfxSetPromptStyle(AfxPromptStyle style) { g_promptStyle = style; }
AfxPromptStyle AfxGetPromptStyle() { return g_promptStyle; }

const wchar_t* AfxPromptPattern(AfxPrompt prompt) {
  const int i = static_cast<int>(prompt);
  if (g_promptStyle == AfxPromptStyle::Older) return kOlderPrompts[i];
  const bool chinese = PRIMARYLANGID(ThreadUiLanguage()) == LANG_CHINESE;
  return chinese ? kPrompts[i].chinese : kPrompts[i].english;
}

void AfxShowPrompt(AfxPrompt prompt, const char* arg1, const char* arg2) {
  std::wstring pattern = AfxPromptPattern(prompt);
  std::wstring a1 = Widen(arg1), a2 = Widen(arg2), text;
  // A single pass, so a % inside an argument is not expanded again. With "1" and "100", "between
  // %1 and %2" becomes "between 1 and 100".
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == L'%' && i + 1 < pattern.size() && (pattern[i + 1] == L'1' || pattern[i + 1] == L'2')) {
      text += pattern[i + 1] == L'1' ? a1 : a2;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  std::wstring caption = Widen(AfxGetAppName());
  ::MessageBoxW(AfxGetSafeOwner(nullptr), text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

HWND CDataExchange::PrepareCtrl(int id) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  // Recorded even when the control does not exist; Fail and DDV_MaxChars test for null.
  m_hWndLastControl = h;
  m_bEditLastControl = false;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND h = PrepareCtrl(id);
  m_bEditLastControl = true;
  return h;
}

void CDataExchange::Fail() {
  m_failed = true;
  // When loading, the failure is only noted and the focus stays put.
  if (!m_bSaveAndValidate || !m_hWndLastControl) return;
  ::SetFocus(m_hWndLastControl);
  if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  if (dx->Failed()) return;
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    value = ControlText(h);
  else
    ::SetWindowTextA(h, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { TextAsInteger(dx, id, value, INT_MIN, INT_MAX, "%d"); }
void DDX_Text(CDataExchange* dx, int id, long& value) { TextAsInteger(dx, id, value, LONG_MIN, LONG_MAX, "%ld"); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { TextAsInteger(dx, id, value, 0, UINT_MAX, "%u"); }
void DDX_Text(CDataExchange* dx, int id, DWORD& value) { TextAsInteger(dx, id, value, 0, ULONG_MAX, "%lu"); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
  if (dx->Failed()) return;
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageA(h, BM_GETCHECK, 0, 0));
  else
    ::SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  if (dx->Failed()) return;
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    // Without a selection this stores CB_ERR, which is -1; loading -1 clears the selection again.
    index = static_cast<int>(::SendMessageA(h, CB_GETCURSEL, 0, 0));
    return;
  }
  // An index no item has leaves the list without a selection, as on Windows (Wine would keep
  // the current one).
  const int count = static_cast<int>(::SendMessageA(h, CB_GETCOUNT, 0, 0));
  ::SendMessageA(h, CB_SETCURSEL, index >= 0 && index < count ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  if (dx->Failed()) return;
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  const bool editable = IsEditable(h);
  if (dx->m_bSaveAndValidate) {
    if (editable) {
      value = ControlText(h);
      return;
    }
    // A drop-down list has no edit text, so the selected item is read; with no selection the
    // member ends up empty.
    int sel = static_cast<int>(::SendMessageA(h, CB_GETCURSEL, 0, 0));
    value.Empty();
    if (sel < 0) return;
    int n = static_cast<int>(::SendMessageA(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0));
    if (n <= 0) return;
    char* buf = value.GetBuffer(n + 1);
    int got = static_cast<int>(::SendMessageA(h, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buf)));
    value.ReleaseBuffer(got > 0 ? got : 0);
    return;
  }
  // CB_SELECTSTRING keeps the current selection when no item begins with the text.
  if (::SendMessageA(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR &&
      editable)
    ::SetWindowTextA(h, value);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // The exchange runs again with every UpdateData, but a control is subclassed once; later passes
  // stop here and leave the last-control record unchanged.
  if (dx->Failed() || control.m_hWnd) return;
  HWND h = dx->PrepareCtrl(id);
  if (h) control.SubclassWindow(h);
}

// Both limits are allowed values. The preceding DDX call has already stored the number: with
// limits 1 to 100, an entered 150 is in the member when this check fails.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  if (dx->Failed() || !dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  CString lo, hi;
  lo.Format("%d", minValue);
  hi.Format("%d", maxValue);
  AfxShowPrompt(AfxPrompt::ParseIntRange, lo, hi);
  dx->Fail();
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue) {
  if (dx->Failed() || !dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  CString lo, hi;
  lo.Format("%u", minValue);
  hi.Format("%u", maxValue);
  AfxShowPrompt(AfxPrompt::ParseUIntRange, lo, hi);
  dx->Fail();
}

// Loading sets the typing limit on the control; saving checks the length of the text itself.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
  if (dx->Failed()) return;
  HWND h = dx->m_hWndLastControl;
  if (!dx->m_bSaveAndValidate) {
    if (!h) return;
    char cls[16] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    // A combo box passes the limit on to its own edit field, so it needs its own message.
    if (lstrcmpiA(cls, "ComboBox") == 0)
      ::SendMessageA(h, CB_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    else
      AfxLimitEditBytes(h, maxChars);  // the check below counts bytes: so does the edit
    return;
  }
  if (value.GetLength() <= maxChars) return;
  CString n;
  n.Format("%d", maxChars);
  AfxShowPrompt(AfxPrompt::StringSize, n);
  dx->Fail();
}
