// The checks every resource family's dialogs go through, under Wine the way the plug-ins use
// them: templates found whatever the UI language, every control of the right kind and state, the
// combo lists from the initialisation data, every dialog created for real with nothing
// overlapping or cut off in this session's dialog font, and a screenshot of each. A family's test
// file instantiates the suite with its dialogs (INSTANTIATE_TEST_SUITE_P(<Family>, DialogTemplate, ...)).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "dialog_probe.h"

namespace family_a {

// One dialog of one resource DLL.
struct Case {
  DialogSpec dialog;
  HMODULE (*module)();  // the loaded resource DLL
};

std::string CaseName(const testing::TestParamInfo<Case>& info);

class DialogTemplate : public testing::TestWithParam<Case> {
 protected:
  HMODULE module() const { return GetParam().module(); }
  const DialogSpec& dialog() const { return GetParam().dialog; }
};

// Loads a resource DLL once the common controls (the IP address control) are registered.
HMODULE LoadResourceDll(const wchar_t* name);

// String `id` of the string table in `language` as stored, "<no block>" without that block.
std::wstring StringFromBlock(HMODULE module, int id, WORD language);

// The local-address menu: its first pop-up "DynamicMenu" holds `count` placeholders
// "MENU1".."MENU<count>" with the commands first, first + 1, ...
void ExpectLocalAddressMenu(HMODULE module, int menuId, int firstCommand, int count);

constexpr WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

}  // namespace family_a
