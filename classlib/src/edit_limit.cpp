// An edit's text limit counted in bytes of the system code page.
//
// The texts of the edits go into fixed-width byte fields, and the data exchange checks their
// length in bytes. The edits are Unicode windows, whose own limit (EM_LIMITTEXT) counts UTF-16
// characters: ten Chinese characters pass a limit of 19 but take 20 bytes in code page 936. So a
// limited edit gets a subclass that refuses a typed character that does not fit, and cuts what
// other input inserts (paste, replace-selection, an input method's result, undo) back to the
// limit, always between characters.
#include "classlib/controls.h"

#include <imm.h>

#include <climits>
#include <string>

namespace {

const wchar_t kLimitProperty[] = L"classlib.EditByteLimit";

struct ByteLimit {
  WNDPROC previous;
  int maxBytes;
};

ByteLimit* LimitOf(HWND edit) { return static_cast<ByteLimit*>(::GetPropW(edit, kLimitProperty)); }

int BytesOf(const wchar_t* text, size_t length) {
  if (length == 0) return 0;
  return ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
}

// UTF-16 units of the character that ends at `end` (a surrogate pair is one character).
size_t UnitsBefore(const std::wstring& text, size_t end) {
  return end >= 2 && IS_LOW_SURROGATE(text[end - 1]) && IS_HIGH_SURROGATE(text[end - 2]) ? 2 : 1;
}

std::wstring TextOf(HWND edit, const ByteLimit& limit) {
  const int n = static_cast<int>(::CallWindowProcW(limit.previous, edit, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(static_cast<size_t>(n > 0 ? n : 0) + 1, L'\0');
  const int got = static_cast<int>(
      ::CallWindowProcW(limit.previous, edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0])));
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

void Selection(HWND edit, const ByteLimit& limit, size_t length, size_t& start, size_t& end) {
  DWORD s = 0, e = 0;
  ::CallWindowProcW(limit.previous, edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = s < e ? s : e;
  end = s < e ? e : s;
  if (end > length) end = length;
  if (start > end) start = end;
}

// Whether typing `c` in place of the selection keeps the text within the limit.
bool TypedCharacterFits(HWND edit, const ByteLimit& limit, wchar_t c) {
  const std::wstring text = TextOf(edit, limit);
  size_t start = 0, end = 0;
  Selection(edit, limit, text.size(), start, end);
  const int kept = BytesOf(text.c_str(), start) + BytesOf(text.c_str() + end, text.size() - end);
  return kept + BytesOf(&c, 1) <= limit.maxBytes;
}

// After input that may have inserted text at the caret: removes whole characters before the
// caret until the text is within the limit (or no longer than it was before, when a program had
// set a longer text).
void CutBackToLimit(HWND edit, const ByteLimit& limit, int bytesBefore) {
  const std::wstring text = TextOf(edit, limit);
  const int allowed = bytesBefore > limit.maxBytes ? bytesBefore : limit.maxBytes;
  int over = BytesOf(text.c_str(), text.size()) - allowed;
  if (over <= 0) return;
  size_t caret = 0, selectionEnd = 0;
  Selection(edit, limit, text.size(), caret, selectionEnd);
  size_t cut = caret;
  while (over > 0 && cut > 0) {
    const size_t units = UnitsBefore(text, cut);
    over -= BytesOf(text.c_str() + cut - units, units);
    cut -= units;
  }
  ::CallWindowProcW(limit.previous, edit, EM_SETSEL, cut, caret);
  ::CallWindowProcW(limit.previous, edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
}

bool MayInsertText(UINT msg, LPARAM lp) {
  switch (msg) {
    case WM_CHAR:  // control characters: ^V pastes
    case WM_KEYDOWN:  // Shift+Insert pastes
    case WM_PASTE:
    case EM_REPLACESEL:
    case WM_UNDO:
    case EM_UNDO:
    case WM_CONTEXTMENU:  // the edit's own menu runs its command before it returns
      return true;
    case WM_IME_COMPOSITION:
      return (lp & GCS_RESULTSTR) != 0;
    default:
      return false;
  }
}

LRESULT CALLBACK ByteLimitProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
  ByteLimit* limit = LimitOf(edit);
  if (!limit) return ::DefWindowProcW(edit, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    const WNDPROC previous = limit->previous;
    ::RemovePropW(edit, kLimitProperty);
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(edit, GWLP_WNDPROC)) == ByteLimitProc)
      ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    delete limit;
    return ::CallWindowProcW(previous, edit, msg, wp, lp);
  }
  const bool typed = (msg == WM_CHAR || msg == WM_IME_CHAR) && wp >= 0x20 && wp != 0x7F;
  if (typed && !(::GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) &&
      !TypedCharacterFits(edit, *limit, static_cast<wchar_t>(wp))) {
    // As the edit does when its own limit is reached: nothing is inserted, the parent is told.
    ::SendMessageW(::GetParent(edit), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(edit), EN_MAXTEXT),
                   reinterpret_cast<LPARAM>(edit));
    return 0;
  }
  if (typed || !MayInsertText(msg, lp)) return ::CallWindowProcW(limit->previous, edit, msg, wp, lp);
  const std::wstring before = TextOf(edit, *limit);
  const LRESULT result = ::CallWindowProcW(limit->previous, edit, msg, wp, lp);
  if ((limit = LimitOf(edit)) != nullptr) CutBackToLimit(edit, *limit, BytesOf(before.c_str(), before.size()));
  return result;
}

}  // namespace

void AfxLimitEditBytes(HWND edit, int maxBytes) {
  if (!edit) return;
  // The edit's own limit counts characters, each at least one byte: it stays the outer bound.
  ::SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(maxBytes > 0 ? maxBytes : 0), 0);
  const int bytes = maxBytes > 0 ? maxBytes : INT_MAX;
  if (ByteLimit* limit = LimitOf(edit)) {
    limit->maxBytes = bytes;
    return;
  }
  if (maxBytes <= 0) return;
  ByteLimit* limit = new ByteLimit{nullptr, bytes};
  ::SetPropW(edit, kLimitProperty, limit);
  limit->previous =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ByteLimitProc)));
  if (!limit->previous) {  // not subclassed (no such window of this process)
    ::RemovePropW(edit, kLimitProperty);
    delete limit;
  }
}
