// Shared helpers of the installer's dialog tests: the session language, wide texts, running the
// main dialog under a UI script.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "uidriver/uidriver.h"
#include "resource.h"
#include "vandor_dlg.h"

namespace vandortest {

inline bool ChineseUi() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE; }
// Narrow literals are code page 936; the Chinese session has that code page too.
inline std::string Tr(const char* english, const char* chinese) { return ChineseUi() ? chinese : english; }

// A window's text as UTF-16, as the system keeps it for drawing (the dialogs are Chinese in every
// session; asking a narrow window for its text would pass it through the code page).
inline std::wstring WideText(HWND window) {
  wchar_t text[512] = {};
  InternalGetWindowText(window, text, 512);
  return text;
}

const wchar_t kMainCaption[] = L"虚拟串口安装卸载工具";

inline BOOL CALLBACK FindMainDialog(HWND w, LPARAM out) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == GetCurrentProcessId() && IsWindowVisible(w) && uidriver::ClassName(w) == "#32770" &&
      GetDlgItem(w, IDC_REMOVE_ALL_PORTS_SYSTEM)) {
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
  }
  return TRUE;
}

// The visible main dialog of this process (found by its system-wide removal button).
inline HWND WaitForMainDialog() {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < uidriver::kDefaultTimeoutMs) {
    HWND found = nullptr;
    EnumWindows(FindMainDialog, reinterpret_cast<LPARAM>(&found));
    if (found) return found;
    Sleep(20);
  }
  throw uidriver::Failure("the main dialog did not open");
}

// Shows the main dialog modally while `body` operates it; the script then presses "退出".
// Returns DoModal's result; the test fails when the script did not run to its end.
inline INT_PTR RunMainDialog(const std::function<void(HWND)>& body) {
  uidriver::Script ui([&] {
    HWND dialog = WaitForMainDialog();
    body(dialog);
    uidriver::ClickId(dialog, IDCANCEL);
    uidriver::WaitForClose(dialog);
  });
  CVandorDlg dialog;
  INT_PTR result = dialog.DoModal();
  EXPECT_TRUE(ui.Join()) << ui.Error();
  return result;
}

}  // namespace vandortest
