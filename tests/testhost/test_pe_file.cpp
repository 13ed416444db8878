// Export and import tables read from the built files: names, ordinals and addresses as loaded;
// damaged files are refused without reading past their bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "test_paths.h"
#include "testhost/pe_file.h"
#include "testhost/plugin.h"

using namespace testhost;

namespace {

// Checks the table parsed from the file on disk against what the loader makes of the same DLL, so
// a parsing error cannot hide behind expectations written by hand.
TEST(PeFile, ExportTableGivesNamesOrdinalsAndTheAddressesTheLoaderUses) {
  const std::string path = BesideTests("fake_plugin.dll");
  ExportTable table;
  std::string error;
  ASSERT_TRUE(ReadExportTable(path, &table, &error)) << error;
  EXPECT_EQ("fake_plugin.dll", table.dllName);
  EXPECT_EQ(1u, table.ordinalBase);
  std::map<std::string, ExportedName> byName;
  for (const ExportedName& e : table.entries) byName[e.name] = e;
  // Ten exports under two names each make 20, and the two FakePlugin_ getters bring it to 22. The
  // map is keyed by name, so a name listed twice would lower the count.
  ASSERT_EQ(22u, byName.size());

  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(nullptr, module);
  for (int i = 0; i < kExportCount; ++i) {
    const ExportNames& names = NamesOf(static_cast<Export>(i));
    SCOPED_TRACE(names.plain);
    ASSERT_TRUE(byName.count(names.plain) && byName.count(names.decorated));
    // Plain names take the ordinals from 1 in enum order and decorated names follow ten later: the
    // export at i = 3 has ordinals 4 and 14.
    EXPECT_EQ(i + 1, byName[names.plain].ordinal);
    EXPECT_EQ(i + 11, byName[names.decorated].ordinal);
    EXPECT_EQ(byName[names.plain].rva, byName[names.decorated].rva);
    const auto loaded = reinterpret_cast<uintptr_t>(GetProcAddress(module, names.plain));
    // A module handle is the address the image was loaded at, so subtracting it turns the loader's
    // pointer back into the relative address stored in the file.
    EXPECT_EQ(loaded - reinterpret_cast<uintptr_t>(module), byName[names.plain].rva);
    // Looks the export up by number instead of name; the decorated name's ordinal must lead to the
    // address found under the plain name.
    EXPECT_EQ(reinterpret_cast<FARPROC>(loaded), GetProcAddress(module, MAKEINTRESOURCEA(i + 11)));
  }
  FreeLibrary(module);
}

// In a decorated name the number after @ is the bytes of arguments the callee pops: three 4-byte
// arguments give @12.
TEST(PeFile, PluginsBindTheDeviceLibraryByItsDecoratedNames) {
  std::vector<ImportedName> imports;
  std::string error;
  ASSERT_TRUE(ReadImportTable(BesideTests("fake_plugin.dll"), &imports, &error)) << error;
  std::vector<std::string> fromSetting;
  for (const ImportedName& i : imports)
    if (i.dll == "Setting.dll") fromSetting.push_back(i.name);
  // Sorted because the order inside an import table is the linker's choice and not part of what is
  // tested.
  std::sort(fromSetting.begin(), fromSetting.end());
  EXPECT_EQ((std::vector<std::string>{"_GetDeviceInfo@12", "_GetModelString@12"}), fromSetting);

  // Setting.dll itself offers the nine calls under exactly those names, and nothing undecorated.
  ExportTable setting;
  ASSERT_TRUE(ReadExportTable(BesideTests("Setting.dll"), &setting, &error)) << error;
  std::vector<std::string> calls;
  for (const ExportedName& e : setting.entries)
    if (e.name.rfind("SettingSim_", 0) != 0) calls.push_back(e.name);
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ((std::vector<std::string>{"_ApplySetting@8", "_GetDeviceInfo@12", "_GetModelString@12",
                                      "_GetZentaModelInfo@8", "_GetZentaSetting@32", "_GetZentaStatus@32",
                                      "_SetWebPassword@16", "_SetZentaName@12", "_SetZentaSetting@32"}),
            calls);
}

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of its statement, so the file is flushed and closed
// before the caller opens it. An existing file of that name is overwritten.
std::string WriteTemp(const std::string& name, const std::vector<char>& bytes) {
  const std::string path = BesideTests(name);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(PeFile, DamagedFilesAreRefusedOrReadWhole) {
  const std::vector<char> whole = FileBytes(BesideTests("fake_plugin.dll"));
  ExportTable full;
  std::string error;
  ASSERT_TRUE(ReadExportTable(BesideTests("fake_plugin.dll"), &full, &error));
  // Every cut either fails with a reason or, when the whole table still lies inside, reads it all.
  std::vector<size_t> cuts = {0, 1, 2, 60, 64, 0x80, 0x100, 0x200, 0x400};
  // Adds about 64 evenly spaced cuts. The step cannot be zero, since the loop is entered only for
  // files longer than 0x400 bytes.
  for (size_t at = 0x400; at < whole.size(); at += whole.size() / 64) cuts.push_back(at);
  cuts.push_back(whole.size() - 1);
  int refused = 0;
  for (size_t cut : cuts) {
    const std::string path = WriteTemp("cut.dll", std::vector<char>(whole.begin(), whole.begin() + cut));
    ExportTable table;
    // Cleared so that the check for a reason below cannot be met by text left from an earlier cut.
    error.clear();
    if (ReadExportTable(path, &table, &error)) {
      ASSERT_EQ(full.entries.size(), table.entries.size()) << "cut at " << cut;
    } else {
      ++refused;
      EXPECT_FALSE(error.empty()) << "cut at " << cut;
    }
    std::vector<ImportedName> imports;
    ReadImportTable(path, &imports, &error);  // must return, whatever it finds
  }
  // Keeps the loop from passing with a reader that accepts nearly everything; nine is also the
  // number of fixed cuts listed first.
  EXPECT_GE(refused, 9);

  struct Corruption {
    size_t offset;
    uint32_t value;
    const char* what;
  } corruptions[] = {{0, 0x4242, "DOS signature"},
                     {0x3C, 0x7FFFFFF0, "header offset past the end"},
                     {0x3C, 0xFFFFFFFF, "header offset wraps"}};
  for (const Corruption& c : corruptions) {
    std::vector<char> bytes = whole;
    // The signature is two bytes wide, the header offset at 0x3C four. With 0xFFFFFFFF, adding
    // even 1 in 32 bits gives 0, which a plain end-of-file comparison would accept.
    memcpy(bytes.data() + c.offset, &c.value, c.offset == 0 ? 2 : 4);
    ExportTable table;
    EXPECT_FALSE(ReadExportTable(WriteTemp("bad.dll", bytes), &table, &error)) << c.what;
  }
  EXPECT_FALSE(ReadExportTable(BesideTests("no_such.dll"), &full, &error));
  DeleteFileA(BesideTests("cut.dll").c_str());
  DeleteFileA(BesideTests("bad.dll").c_str());
}

}  // namespace
