// A program linked against Nimbrel's import library, as the installer is, binds the decorated
// export names through nimbrel.h.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nimbrel.h"

TEST(ImportBinding, DecoratedNamesResolveAtLoadTime) {
  EXPECT_EQ(GetMaxComNum(), 255);
  EXPECT_EQ(GetManageComNumber(), 0);
  EXPECT_EQ(IsComNumUsed(0), 0);
  EXPECT_EQ(ChangeComNumber(7, 7), 0u);
  unsigned char table[254];
  EXPECT_EQ(GetComInfo(table, 254), 0);
  HMODULE nimbrel = GetModuleHandleA("Nimbrel.dll");
  ASSERT_NE(nimbrel, nullptr) << "bound at load time";
  EXPECT_NE(GetProcAddress(nimbrel, "?GetComInfo@@YAHPAEH@Z"), nullptr);
  EXPECT_EQ(GetProcAddress(nimbrel, "GetComInfo"), nullptr) << "only the decorated names are exported";
}

namespace {

// The names and distinct function addresses of a loaded module's export table.
void ReadExports(HMODULE module, std::set<std::string>* names, std::set<DWORD>* functions) {
  const BYTE* base = (const BYTE*)module;
  const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const IMAGE_EXPORT_DIRECTORY* exports = (const IMAGE_EXPORT_DIRECTORY*)(base + entry.VirtualAddress);
  const DWORD* nameRvas = (const DWORD*)(base + exports->AddressOfNames);
  const WORD* ordinals = (const WORD*)(base + exports->AddressOfNameOrdinals);
  const DWORD* functionRvas = (const DWORD*)(base + exports->AddressOfFunctions);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    names->insert((const char*)(base + nameRvas[i]));
    functions->insert(functionRvas[ordinals[i]]);
  }
}

}  // namespace

TEST(ExportTable, TwentyNineFunctionsUnderThirtyOneNames) {
  HMODULE nimbrel = GetModuleHandleA("Nimbrel.dll");
  ASSERT_NE(nimbrel, nullptr);
  std::set<std::string> names;
  std::set<DWORD> functions;
  ReadExports(nimbrel, &names, &functions);
  EXPECT_EQ(names.size(), 31u);
  EXPECT_EQ(functions.size(), 29u);
  const std::set<std::string> expected = {
      "?ChangeComNumber@@YAKKK@Z", "?ComGetParam@@YAHPAU_COM_GET_PARAMETER@@@Z", "?EnumationComNumber@@YAHKPAH@Z",
      "?GetComInfo@@YAHPAEH@Z", "?GetComNumFromVirtualComIndex@@YAHH@Z", "?GetComPara@@YAHHPAH000@Z",
      "?GetManageComNumber@@YAHXZ", "?GetMaxComNum@@YAHXZ", "?GetReadExtendTimeout@@YAHPAK@Z",
      "?GetSetParam@@YAHPAU_Set_Param@@@Z", "?GetWrittenCount@@YAHKPAK@Z", "?InitDevice@@YAHPAH@Z",
      "?IsComNumUsed@@YAHH@Z", "?IsComOpenedOrComError@@YAHH@Z", "?IsVirtualCom@@YAHH@Z", "?IsVirtualComV2@@YAHH@Z",
      "?PnPRefresh@@YAKXZ", "?ReadFromCom@@YAHKPAKPAE@Z", "?RegEvent@@YAHKPAX@Z", "?RegSetEvent@@YAHKPAX@Z",
      "?SetReadExtendTimeout@@YAHPAK@Z", "?UnRegEvent@@YAHK@Z", "?UnRegSetEvent@@YAHKPAX@Z",
      "?UninstallDriver@@YGHXZ", "?UninstallVirtualCom@@YAHH@Z", "?UninstallVirtualComDriver@@YAHXZ",
      "?Win9xGetSetParam@@YAHPAU_DEV_PARAM@@@Z", "?WriteToCom@@YAKKPAKPAE@Z", "?stdInitDevice@@YGHXZ",
      "UninstallDriver", "stdInitDevice"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(GetProcAddress(nimbrel, "stdInitDevice"), GetProcAddress(nimbrel, "?stdInitDevice@@YGHXZ"));
  EXPECT_EQ(GetProcAddress(nimbrel, "UninstallDriver"), GetProcAddress(nimbrel, "?UninstallDriver@@YGHXZ"));
}

TEST(ImportBinding, InstallerCallsBindAtLoadTime) {
  // The installer's three calls link through the import library (not called here: they would
  // change the shared session).
  void* volatile installerCalls[] = {(void*)&InitDevice, (void*)&UninstallVirtualCom, (void*)&UninstallVirtualComDriver};
  for (void* call : installerCalls) EXPECT_NE(call, nullptr);
  EXPECT_EQ(GetReadExtendTimeout(nullptr), -1);
  unsigned long length = 0;
  EXPECT_EQ(WriteToCom(1, &length, nullptr), (unsigned long)ERROR_INVALID_HANDLE) << "no management port";
}
