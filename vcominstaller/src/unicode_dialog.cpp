#include "unicode_dialog.h"

#include <string>

#include "classlib/module.h"

namespace {
// Skips a "string or ordinal" field of a dialog template.
const WORD* SkipStringOrOrdinal(const WORD* p) {
  if (*p == 0x0000) return p + 1;
  if (*p == 0xFFFF) return p + 2;
  while (*p) ++p;
  return p + 1;
}

// The caption of a dialog template (extended or plain).
std::wstring TemplateCaption(const void* dialogTemplate) {
  const WORD* words = static_cast<const WORD*>(dialogTemplate);
  bool extended = words[0] == 1 && words[1] == 0xFFFF;
  // Extended: version, signature, help id, extended style, style; plain: style, extended style.
  size_t header = extended ? 2 + 2 + 4 + 4 + 4 : 4 + 4;
  const WORD* p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(words) + header + 2 + 8);
  p = SkipStringOrOrdinal(p);  // menu
  p = SkipStringOrOrdinal(p);  // window class
  return reinterpret_cast<const wchar_t*>(p);
}

struct DialogStart {
  CDialog* dialog;
  std::wstring caption;
};

// The class library's subclassing makes the dialog a narrow window before it receives its caption,
// which then passes through the code page: set it again as Unicode before the dialog initialises.
INT_PTR CALLBACK UnicodeCaptionDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_INITDIALOG) return AfxDlgProc(hwnd, msg, wp, lp);
  const DialogStart* start = reinterpret_cast<const DialogStart*>(lp);
  ::DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(start->caption.c_str()));
  return AfxDlgProc(hwnd, msg, wp, reinterpret_cast<LPARAM>(start->dialog));
}
}  // namespace

INT_PTR DoModalWithUnicodeTexts(CDialog* dialog, CWnd* parent) {
  AfxInitCommonControls();
  HINSTANCE resources = AfxGetResourceHandle();
  HRSRC info = ::FindResourceA(resources, MAKEINTRESOURCEA(dialog->GetTemplateId()),
                               reinterpret_cast<LPCSTR>(RT_DIALOG));
  HGLOBAL data = info ? ::LoadResource(resources, info) : nullptr;
  const void* dialogTemplate = data ? ::LockResource(data) : nullptr;
  if (!dialogTemplate) return -1;
  DialogStart start = {dialog, TemplateCaption(dialogTemplate)};
  HWND owner = AfxGetSafeOwner(parent);
  AfxHookWindowCreate(dialog);
  INT_PTR result = ::DialogBoxIndirectParamW(resources, static_cast<LPCDLGTEMPLATEW>(dialogTemplate), owner,
                                             UnicodeCaptionDlgProc, reinterpret_cast<LPARAM>(&start));
  AfxUnhookWindowCreate();
  return result;
}
