// A program linked against Nimbrel's import library, as the installer is, binds the decorated
// export names through nimbrel.h.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "nimbrel.h"

// Calls the library through its import library and then reads the PE tables on both sides of that
// binding. ReadExports walks the export table of the loaded Nimbrel.dll, and ImportedNames walks
// the import table of a program file on disk. The results are compared as whole sets, so a missing
// name fails just as an extra one does. The direct calls use arguments that need no management
// port.
TEST(ImportBinding, DecoratedNamesResolveAtLoadTime) {
  EXPECT_EQ(GetMaxComNum(), 255);
  EXPECT_EQ(GetManageComNumber(), 0);
  EXPECT_EQ(IsComNumUsed(0), 0);
  EXPECT_EQ(ChangeComNumber(7, 7), 0u);
  unsigned char table[254];
  // The table has 255 entries; a buffer one byte shorter is refused with 0.
  EXPECT_EQ(GetComInfo(table, 254), 0);
  HMODULE nimbrel = GetModuleHandleA("Nimbrel.dll");
  ASSERT_NE(nimbrel, nullptr) << "bound at load time";
  EXPECT_NE(GetProcAddress(nimbrel, "?GetComInfo@@YAHPAEH@Z"), nullptr);
  EXPECT_EQ(GetProcAddress(nimbrel, "GetComInfo"), nullptr) << "only the decorated names are exported";
}

namespace {

// The names and distinct function addresses of a loaded module's export table.
void ReadExports(HMODULE module, std::set<std::string>* names, std::set<DWORD>* functions) {
  // A module handle is the address of the mapped image, so relative virtual addresses can be added
  // to it directly.
  const BYTE* base = (const BYTE*)module;
  const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const IMAGE_EXPORT_DIRECTORY* exports = (const IMAGE_EXPORT_DIRECTORY*)(base + entry.VirtualAddress);
  const DWORD* nameRvas = (const DWORD*)(base + exports->AddressOfNames);
  const WORD* ordinals = (const WORD*)(base + exports->AddressOfNameOrdinals);
  const DWORD* functionRvas = (const DWORD*)(base + exports->AddressOfFunctions);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    names->insert((const char*)(base + nameRvas[i]));
    // The ordinal table runs parallel to the name table and holds indexes into the address table.
    // Names that share a function add the same address, which the set keeps once.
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
  // Two functions carry a plain name beside their decorated one, so 31 names lead to 31 - 2 = 29
  // addresses.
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
  // Two failed lookups would also compare equal; the name set checked above rules that out.
  EXPECT_EQ(GetProcAddress(nimbrel, "stdInitDevice"), GetProcAddress(nimbrel, "?stdInitDevice@@YGHXZ"));
  EXPECT_EQ(GetProcAddress(nimbrel, "UninstallDriver"), GetProcAddress(nimbrel, "?UninstallDriver@@YGHXZ"));
}

namespace {

// The names a program file imports from `dll` (compared without regard to case), read from the
// import table of the file on disk.
std::set<std::string> ImportedNames(const std::string& program, const char* dll) {
  std::set<std::string> names;
  HANDLE file = CreateFileA(program.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A file that cannot be read gives an empty set, which the caller's comparison reports as a
  // failure.
  if (file == INVALID_HANDLE_VALUE) return names;
  std::vector<BYTE> image(GetFileSize(file, nullptr));
  DWORD read = 0;
  bool ok = ReadFile(file, image.data(), (DWORD)image.size(), &read, nullptr) && read == image.size();
  CloseHandle(file);
  if (!ok) return names;
  const BYTE* base = image.data();
  // These header types have the bitness of the test program, so the file read must have the same.
  const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
  // The file is not mapped as an image, so addresses have to be translated through the section
  // table.
  const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
  // A relative virtual address as a pointer into the file.
  auto at = [&](DWORD rva) -> const BYTE* {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = sections[i];
      // Only bytes stored in the file have a place in it. With a section at 0x2000 stored at file
      // offset 0x600, address 0x2010 becomes offset 0x610; an address outside the stored bytes
      // gives null.
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
        return base + s.PointerToRawData + (rva - s.VirtualAddress);
    }
    return nullptr;
  };
  DWORD importsRva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  // The descriptor array ends with an entry whose Name is 0. A file without an import table gives
  // address 0, for which no section is found, and the loop does not start.
  for (const IMAGE_IMPORT_DESCRIPTOR* d = (const IMAGE_IMPORT_DESCRIPTOR*)at(importsRva); d && d->Name; ++d) {
    if (lstrcmpiA((const char*)at(d->Name), dll) != 0) continue;
    // The original thunks keep the names; where a linker left them out, the file's first thunks
    // hold the same references.
    const IMAGE_THUNK_DATA* thunk = (const IMAGE_THUNK_DATA*)at(d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk);
    // The thunk list ends at a zero entry. An import by ordinal is recorded as a number, such as
    // "#5", so it would show up as a difference from the expected names.
    for (; thunk && thunk->u1.AddressOfData; ++thunk)
      names.insert(IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)
                       ? "#" + std::to_string(IMAGE_ORDINAL(thunk->u1.Ordinal))
                       : std::string((const char*)((const IMAGE_IMPORT_BY_NAME*)at((DWORD)thunk->u1.AddressOfData))->Name));
  }
  return names;
}

// The result has no trailing backslash, so callers add their own before a file name.
std::string ProgramDirectory() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  *strrchr(path, '\\') = '\0';
  return path;
}

}  // namespace

// Vandor.exe names exactly its three calls in its import table, under the decorated names that
// Nimbrel.dll exports, so Windows binds them when it loads the program.
TEST(ImportBinding, InstallerCallsBindAtLoadTime) {
  const std::set<std::string> installerCalls = {"?InitDevice@@YAHPAH@Z", "?UninstallVirtualCom@@YAHH@Z",
                                                "?UninstallVirtualComDriver@@YAHXZ"};
  EXPECT_EQ(ImportedNames(ProgramDirectory() + "\\Vandor.exe", "Nimbrel.dll"), installerCalls);
  HMODULE nimbrel = GetModuleHandleA("Nimbrel.dll");
  ASSERT_NE(nimbrel, nullptr);
  for (const std::string& name : installerCalls) EXPECT_NE(GetProcAddress(nimbrel, name.c_str()), nullptr) << name;
  EXPECT_EQ(GetReadExtendTimeout(nullptr), -1);
  unsigned long length = 0;
  // The missing management port decides the error, although the data pointer is null as well.
  EXPECT_EQ(WriteToCom(1, &length, nullptr), (unsigned long)ERROR_INVALID_HANDLE) << "no management port";
}

// Installing the driver and removing devices need administrator rights: Vandor.exe's manifest
// asks Windows to start it elevated.
TEST(InstallerManifest, AsksForAdministratorRights) {
  HMODULE vandor = LoadLibraryExA((ProgramDirectory() + "\\Vandor.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(vandor, nullptr);
  HRSRC resource = FindResourceA(vandor, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  ASSERT_NE(resource, nullptr) << "Vandor.exe carries a manifest";
  const char* text = (const char*)LockResource(LoadResource(vandor, resource));
  std::string manifest(text, SizeofResource(vandor, resource));
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"requireAdministrator\""), std::string::npos) << manifest;
  FreeLibrary(vandor);
}
