/*
 * Turns raw dialog resources into things a test can measure. Bytes found in a module are parsed
 * into initialisation items, and those are converted from code page 936 and sent to the controls
 * of a dialog. LiveDialog creates that dialog from an edited copy of its template, after which
 * Children and TextExtent report its controls and text sizes. Creation can fail without an
 * exception, so dialog() has to be checked for null before the other helpers use it. The windows
 * belong to the thread that created them, and PumpMessages has to run on that same thread.
 */
#include "dialog_probe.h"

#include <cstring>

namespace resource_probe {

std::wstring Wide(const std::string& utf8) {
  // The first call only measures, the second one fills the string. The explicit length keeps a
  // terminating NUL out of the count, and empty input gives n = 0 and an empty result.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &w[0], n);
  return w;
}

std::string Utf8(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &s[0], n, nullptr, nullptr);
  return s;
}

std::string ToCodePage936(const std::string& utf8) {
  // Windows converts only to and from UTF-16, so the text takes that detour. Characters that code
  // page 936 lacks come out as a substitute character, not as an error.
  const std::wstring w = Wide(utf8);
  int n = WideCharToMultiByte(936, 0, w.data(), (int)w.size(), nullptr, 0, nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(936, 0, w.data(), (int)w.size(), &s[0], n, nullptr, nullptr);
  return s;
}

std::wstring FromCodePage936(const std::string& bytes) {
  int n = MultiByteToWideChar(936, 0, bytes.data(), (int)bytes.size(), nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(936, 0, bytes.data(), (int)bytes.size(), &w[0], n);
  return w;
}

ResourceBytes FindBytes(HMODULE module, LPCWSTR type, int id, WORD language) {
  // A resource that is not found leaves data null and size 0. Otherwise data points into the
  // module itself: it needs no freeing, but is valid only while the module stays loaded.
  ResourceBytes r;
  HRSRC res = FindResourceExW(module, type, MAKEINTRESOURCEW(id), language);
  if (!res) return r;
  HGLOBAL loaded = LoadResource(module, res);
  if (!loaded) return r;
  r.data = static_cast<const uint8_t*>(LockResource(loaded));
  r.size = SizeofResource(module, res);
  return r;
}

// Each record is a 16-bit id, a 16-bit message, a 32-bit length and the text with its NUL; a
// 16-bit 0 ends the list. The text "8" has length 2, so its record takes 8 + 2 = 10 bytes and the
// next one starts at 10. After an error, items keeps the records read before it.
std::string ParseDlgInit(const ResourceBytes& bytes, std::vector<InitItem>& items) {
  items.clear();
  if (!bytes.data) return "no initialisation data";
  size_t pos = 0;
  // Built byte by byte because a text of odd length leaves the following records at odd addresses.
  auto word = [&](size_t at) { return static_cast<unsigned>(bytes.data[at] | (bytes.data[at + 1] << 8)); };
  for (;;) {
    if (pos + 2 > bytes.size) return "data ends without the closing 0";
    const unsigned id = word(pos);
    if (id == 0) break;
    if (pos + 8 > bytes.size) return "item header cut off at " + std::to_string(pos);
    const unsigned message = word(pos + 2);
    uint32_t length;
    std::memcpy(&length, bytes.data + pos + 4, 4);
    pos += 8;
    // A length of 0 is refused first, since the NUL check below reads the byte at pos + length -
    // 1.
    if (length == 0 || pos + length > bytes.size) return "item text cut off at " + std::to_string(pos);
    if (bytes.data[pos + length - 1] != 0) return "item text at " + std::to_string(pos) + " lacks its NUL";
    items.push_back({static_cast<int>(id), message,
                     std::string(reinterpret_cast<const char*>(bytes.data + pos), length - 1)});
    pos += length;
  }
  // The loop leaves pos on the closing 0, so exactly two bytes must remain.
  if (pos + 2 != bytes.size) return "bytes after the closing 0";
  return "";
}

void ApplyDlgInit(HWND dialog, const std::vector<InitItem>& items) {
  for (const InitItem& item : items) {
    // The stored message numbers are the 16-bit ones: 0x0403 stands for CB_ADDSTRING.
    const UINT message = item.message == 0x0403 ? CB_ADDSTRING : item.message == 0x0401 ? LB_ADDSTRING : 0;
    // Items with other message numbers got 0 above and are skipped. The converted text is a
    // temporary that lives until the send returns, which is long enough because the send is
    // synchronous.
    if (message)
      SendDlgItemMessageW(dialog, item.id, message, 0, reinterpret_cast<LPARAM>(FromCodePage936(item.text).c_str()));
  }
}

namespace {

// TRUE for WM_INITDIALOG lets Windows set the default focus; for everything else FALSE asks for
// the default handling.
INT_PTR CALLBACK TrivialProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

const wchar_t kFrameClass[] = L"ResourceProbePageFrame";

void RegisterFrameClass() {
  // The class stays registered for the whole process, and registering the same name again would
  // fail.
  static bool done = false;
  if (done) return;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kFrameClass;
  RegisterClassW(&wc);
  done = true;
}

// DLGTEMPLATEEX: dlgVer, signature, helpID, exStyle, style, then the rest.
DWORD* ExStyleField(std::vector<uint8_t>& t) { return reinterpret_cast<DWORD*>(t.data() + 8); }
DWORD* StyleField(std::vector<uint8_t>& t) { return reinterpret_cast<DWORD*>(t.data() + 12); }

std::wstring TemplateCaption(const std::vector<uint8_t>& t) {
  // After the fixed part (26 bytes): menu, class (each 0, 0xFFFF+ordinal or a string), caption.
  const auto* p = reinterpret_cast<const WCHAR*>(t.data() + 26);
  // An ordinal takes two 16-bit units, a string its length plus the NUL, and an absent field a
  // single 0. With neither menu nor class the caption therefore starts at byte 26 + 2 + 2 = 30.
  for (int field = 0; field < 2; ++field) {
    if (*p == 0xFFFF) p += 2;
    else { while (*p) ++p; ++p; }
  }
  return std::wstring(p);
}

}  // namespace

LiveDialog::LiveDialog(HMODULE module, const DialogSpec& dialog) {
  HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(dialog.id), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
  if (!res) return;
  const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, res)));
  // The styles are edited below, and resource memory is read-only, so the work is done on a copy.
  std::vector<uint8_t> t(data, data + SizeofResource(module, res));
  // The field offsets hold only for the extended template format, which has 0xFFFF at byte 2. Any
  // other template leaves both windows null.
  if (t.size() < 26 || *reinterpret_cast<const WORD*>(t.data() + 2) != 0xFFFF) return;
  caption = TemplateCaption(t);
  if (!dialog.page) {
    *StyleField(t) &= ~DS_CENTER;
    // Created modeless even though the plug-in runs it modally, so the constructor returns while
    // the dialog stands open.
    dialog_ = CreateDialogIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(t.data()), nullptr,
                                         TrivialProc, 0);
    if (dialog_) {
      SetWindowPos(dialog_, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return;
  }
  RegisterFrameClass();
  // The size is provisional: the page's size in pixels is known only once it has been created
  // inside the frame.
  frame_ = CreateWindowExW(0, kFrameClass, caption.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN,
                           20, 20, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!frame_) return;
  DWORD& style = *StyleField(t);
  style &= ~(WS_CAPTION | WS_DISABLED | WS_POPUP | WS_SYSMENU | DS_MODALFRAME);
  style |= WS_CHILD | WS_VISIBLE;
  *ExStyleField(t) |= WS_EX_CONTROLPARENT;
  dialog_ = CreateDialogIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(t.data()), frame_,
                                       TrivialProc, 0);
  if (!dialog_) return;
  RECT page;
  GetWindowRect(dialog_, &page);
  // The frame is grown so that its client area matches the page. AdjustWindowRectEx moves left and
  // top below zero, hence the differences in the call that follows.
  RECT outer = {0, 0, page.right - page.left, page.bottom - page.top};
  AdjustWindowRectEx(&outer, WS_OVERLAPPED | WS_CAPTION, FALSE, 0);
  SetWindowPos(frame_, HWND_TOP, 20, 20, outer.right - outer.left, outer.bottom - outer.top, SWP_NOACTIVATE);
}

LiveDialog::~LiveDialog() {
  // The page goes before its frame, because destroying the frame would destroy the child too and
  // leave dialog_ a dead handle.
  if (dialog_) DestroyWindow(dialog_);
  if (frame_) DestroyWindow(frame_);
  PumpMessages();
}

std::vector<Child> Children(HWND dialog) {
  std::vector<Child> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    Child child;
    child.hwnd = c;
    // Narrowing to 16 bits turns an id of 65535 into -1.
    child.id = static_cast<short>(GetDlgCtrlID(c));  // -1 for labels
    wchar_t cls[64] = {};
    GetClassNameW(c, cls, 64);
    child.cls = cls;
    child.style = static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE));
    wchar_t text[512] = {};
    GetWindowTextW(c, text, 512);
    child.text = text;
    GetWindowRect(c, &child.rect);
    // Both corners are converted in one call, the rectangle being treated as two points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&child.rect), 2);
    out.push_back(child);
  }
  return out;
}

bool IsGroupBox(const Child& c) {
  // The button type is a number in the low bits, not a flag, so it has to be masked and compared
  // as a whole.
  return _wcsicmp(c.cls.c_str(), L"Button") == 0 && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
}

SIZE TextExtent(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  // The height comes from the font, so it does not depend on the text, even an empty one.
  size.cy = tm.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

void PumpMessages() {
  MSG msg;
  // Handling messages can lead to new ones a little later, so the queue is emptied three times
  // with a pause after each.
  for (int round = 0; round < 3; ++round) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
  }
}

}  // namespace resource_probe
