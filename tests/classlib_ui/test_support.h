// Small helpers shared by the class library's window tests.
#pragma once
#include <windows.h>

#include <string>

// The tests run once in English and once in Chinese (LANG of the Wine session).
inline bool ChineseUi() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE; }
// Narrow literals are code page 936; the Chinese run has that code page too.
inline std::string Tr(const char* english, const char* chinese) { return ChineseUi() ? chinese : english; }

// Lets the thread's posted messages (e.g. a menu command) reach their windows.
inline void PumpMessages(DWORD ms) {
  DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < ms) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  }
}
