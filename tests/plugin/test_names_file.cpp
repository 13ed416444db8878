// The names file "name.dat" beside the host program: the archive form, merging and damaged files.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ImportRedirect.h"
#include "app/PluginApp.h"
#include "classlib/file.h"
#include "device/WriteAndApply.h"
#include "zenta/records.h"

using Bytes = std::vector<unsigned char>;

namespace {

class NamesFile : public ::testing::Test {
 protected:
  void SetUp() override { DeleteFileA(app.NamesFilePath()); }
  void TearDown() override { DeleteFileA(app.NamesFilePath()); }

  Bytes ReadFileBytes() {
    Bytes bytes(1 << 20);
    CFile f;
    if (!f.Open(app.NamesFilePath(), CFile::modeRead)) return {};
    bytes.resize(f.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
  }
  void WriteFileBytes(const Bytes& bytes) {
    CFile f;
    ASSERT_TRUE(f.Open(app.NamesFilePath(), CFile::modeCreate | CFile::modeWrite));
    if (!bytes.empty()) f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }

  zenta::CPluginApp app;
};

Bytes Str(const std::string& s) {
  Bytes b{static_cast<unsigned char>(s.size())};
  b.insert(b.end(), s.begin(), s.end());
  return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Puts "DEV00000" ... with the names made by `nameFormat` from the number into the map.
void AddPairs(CMapStringToString& map, int count, const char* nameFormat) {
  for (int i = 0; i < count; ++i) {
    CString k, v;
    k.Format("DEV%05d", i);
    v.Format(nameFormat, i);
    map.SetAt(k, v);
  }
}

}  // namespace

TEST_F(NamesFile, HostDirectoryEndsWithBackslash) {
  CString dir = app.GetHostDirectory();
  ASSERT_FALSE(dir.IsEmpty());
  EXPECT_EQ(dir.Right(1), "\\");
  EXPECT_EQ(app.NamesFilePath(), dir + "name.dat");
}

TEST_F(NamesFile, EmptyMapWritesTwoZeroBytes) {
  app.SaveDeviceNames();
  EXPECT_EQ(ReadFileBytes(), (Bytes{0, 0}));
}

TEST_F(NamesFile, PrefixesByLength) {
  struct Case { int length; Bytes prefix; };
  const Case cases[] = {{254, {254}}, {255, {0xFF, 0xFF, 0x00}}, {300, {0xFF, 0x2C, 0x01}}};
  for (const Case& c : cases) {
    app.DeviceNameMap.RemoveAll();
    app.DeviceNameMap.SetAt("abc", std::string(c.length, 'n').c_str());
    app.SaveDeviceNames();
    Bytes expected = Concat({{1, 0}, Str("abc"), c.prefix, Bytes(c.length, 'n')});
    EXPECT_EQ(ReadFileBytes(), expected) << "value length " << c.length;
  }
}

TEST_F(NamesFile, LoadMergesIntoTheMap) {
  // File: ID1 -> "file name", ID2 -> "second".
  WriteFileBytes(Concat({{2, 0}, Str("ID1"), Str("file name"), Str("ID2"), Str("second")}));
  app.DeviceNameMap.SetAt("ID1", "old name");
  app.DeviceNameMap.SetAt("ID9", "only in map");
  EXPECT_TRUE(app.LoadDeviceNames());
  CString v;
  ASSERT_TRUE(app.DeviceNameMap.Lookup("ID1", v));
  EXPECT_EQ(v, "file name");
  ASSERT_TRUE(app.DeviceNameMap.Lookup("ID2", v));
  EXPECT_EQ(v, "second");
  ASSERT_TRUE(app.DeviceNameMap.Lookup("ID9", v));
  EXPECT_EQ(v, "only in map");
}

TEST_F(NamesFile, MissingFileChangesNothing) {
  app.DeviceNameMap.SetAt("ID1", "kept");
  EXPECT_TRUE(app.LoadDeviceNames());
  EXPECT_EQ(app.DeviceNameMap.GetCount(), 1);
}

TEST_F(NamesFile, ReadsTheWideFormInTheSystemCodePage) {
  // Value L"Zenta-1" as UTF-16 behind the FF FFFE marker.
  Bytes wide = {0xFF, 0xFE, 0xFF, 7};
  for (char c : std::string("Zenta-1")) { wide.push_back(static_cast<unsigned char>(c)); wide.push_back(0); }
  WriteFileBytes(Concat({{1, 0}, Str("ID1"), wide}));
  EXPECT_TRUE(app.LoadDeviceNames());
  CString v;
  ASSERT_TRUE(app.DeviceNameMap.Lookup("ID1", v));
  EXPECT_EQ(v, "Zenta-1");
}

TEST_F(NamesFile, SaveThenLoadRoundTripsManyPairs) {
  AddPairs(app.DeviceNameMap, 300, "设备 %d");
  app.SaveDeviceNames();
  zenta::CPluginApp other;
  ASSERT_TRUE(other.LoadDeviceNames());
  EXPECT_EQ(other.DeviceNameMap.GetCount(), 300);
  CString v;
  ASSERT_TRUE(other.DeviceNameMap.Lookup("DEV00123", v));
  EXPECT_EQ(v, "设备 123");
}

namespace {

// Writes of this program fail once `g_writeBudget` bytes were written: a disk that fills up.
LONG g_writeBudget = 0;
BOOL WINAPI WriteFileUntilFull(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  if (static_cast<LONG>(size) > g_writeBudget) {
    if (written) *written = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  g_writeBudget -= static_cast<LONG>(size);
  // Through the system's own entry: this program's import of WriteFile leads back here.
  static const auto systemWriteFile =
      reinterpret_cast<decltype(&WriteFile)>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "WriteFile"));
  return systemWriteFile(file, data, size, written, overlapped);
}

}  // namespace

// A save whose writes fail part-way keeps the stored file whole and leaves nothing beside it.
TEST_F(NamesFile, ASaveThatFailsPartWayKeepsTheStoredFile) {
  AddPairs(app.DeviceNameMap, 100, "Name %d");
  app.SaveDeviceNames();
  const Bytes stored = ReadFileBytes();
  ASSERT_GT(stored.size(), 512u);  // more than one archive buffer
  app.DeviceNameMap.SetAt("DEV-NEW", "New");
  g_writeBudget = 512;  // the first buffer goes out, the second fails
  {
    plugintest::ImportRedirect diskFills(GetModuleHandleA(nullptr), "kernel32.dll", "WriteFile",
                                         reinterpret_cast<FARPROC>(&WriteFileUntilFull));
    ASSERT_TRUE(diskFills.Active());
    app.SaveDeviceNames();
  }
  EXPECT_EQ(ReadFileBytes(), stored);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(app.NamesFilePath() + "*", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  int files = 0;
  do ++files; while (FindNextFileA(search, &found));
  FindClose(search);
  EXPECT_EQ(files, 1);
  // Unhindered, the next save replaces it with the whole map.
  app.SaveDeviceNames();
  zenta::CPluginApp reader;
  ASSERT_TRUE(reader.LoadDeviceNames());
  EXPECT_EQ(reader.DeviceNameMap.GetCount(), 101);
}

// A file written in place over a longer one (as another plug-in of the family does) carries the
// old file's tail past its archive: the archive is read whole and the tail ignored.
TEST_F(NamesFile, BytesPastTheArchiveAreIgnored) {
  WriteFileBytes(Concat({{1, 0}, Str("ID1"), Str("Zenta-1"), Str("ID2"), Str("old tail")}));
  EXPECT_TRUE(app.LoadDeviceNames());
  EXPECT_EQ(app.DeviceNameMap.GetCount(), 1);
  CString v;
  ASSERT_TRUE(app.DeviceNameMap.Lookup("ID1", v));
  EXPECT_EQ(v, "Zenta-1");
}

// Loading sizes the map's hash table for the pairs it will hold (the map's own pairs kept), and a
// damaged count asks for no more than the file could hold.
TEST_F(NamesFile, LoadingSizesTheHashTableForThePairsRead) {
  zenta::CPluginApp writer;
  AddPairs(writer.DeviceNameMap, 10000, "Name %d");
  writer.SaveDeviceNames();
  app.DeviceNameMap.SetAt("ONLY-HERE", "kept");
  app.DeviceNameMap.SetAt("DEV00007", "replaced");
  EXPECT_EQ(app.DeviceNameMap.GetHashTableSize(), 17u);
  ASSERT_TRUE(app.LoadDeviceNames());
  EXPECT_EQ(app.DeviceNameMap.GetCount(), 10001);
  EXPECT_GE(app.DeviceNameMap.GetHashTableSize(), 10001u);
  EXPECT_LE(app.DeviceNameMap.GetHashTableSize(), 20000u);
  CString v;
  ASSERT_TRUE(app.DeviceNameMap.Lookup("ONLY-HERE", v));
  EXPECT_EQ(v, "kept");
  ASSERT_TRUE(app.DeviceNameMap.Lookup("DEV00007", v));
  EXPECT_EQ(v, "Name 7");
  int iterated = 0;
  for (POSITION pos = app.DeviceNameMap.GetStartPosition(); pos; ++iterated) {
    CString key, value;
    app.DeviceNameMap.GetNextAssoc(pos, key, value);
  }
  EXPECT_EQ(iterated, 10001);

  zenta::CPluginApp damaged;
  WriteFileBytes(Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, Str("A"), Str("one")}));
  EXPECT_FALSE(damaged.LoadDeviceNames());
  EXPECT_LE(damaged.DeviceNameMap.GetHashTableSize(), 17u);
}

// Every truncation of a valid file ends the read without harm, keeping the pairs read before.
TEST_F(NamesFile, EveryTruncationEndsTheReadSafely) {
  const Bytes valid = Concat({{3, 0}, Str("A"), Str("one"), Str("B"), Str("two"), Str("C"), Str("three")});
  const size_t pairEnds[] = {2 + 2 + 4, 2 + 2 + 4 + 2 + 4, valid.size()};
  for (size_t len = 0; len < valid.size(); ++len) {
    zenta::CPluginApp fresh;
    WriteFileBytes(Bytes(valid.begin(), valid.begin() + len));
    EXPECT_FALSE(fresh.LoadDeviceNames()) << "length " << len;
    int complete = 0;
    for (size_t end : pairEnds) complete += len >= end ? 1 : 0;
    EXPECT_EQ(fresh.DeviceNameMap.GetCount(), complete) << "length " << len;
  }
  zenta::CPluginApp whole;
  WriteFileBytes(valid);
  EXPECT_TRUE(whole.LoadDeviceNames());
  EXPECT_EQ(whole.DeviceNameMap.GetCount(), 3);
}

TEST_F(NamesFile, CorruptedFilesEndTheReadSafely) {
  struct Case { const char* what; Bytes bytes; int pairsKept; };
  const Case cases[] = {
      {"count far past the data", Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, Str("A"), Str("one")}), 1},
      {"string length past the end", Concat({{1, 0}, Str("A"), {200, 'x', 'y'}}), 0},
      {"32-bit length past the end", Concat({{1, 0}, Str("A"), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}), 0},
      {"two wide markers", Concat({{1, 0}, Str("A"), {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0}}), 0},
      {"wide length past the end", Concat({{1, 0}, Str("A"), {0xFF, 0xFE, 0xFF, 9, 'a', 0}}), 0},
      {"only a partial count", {0x05}, 0},
  };
  for (const Case& c : cases) {
    zenta::CPluginApp fresh;
    WriteFileBytes(c.bytes);
    EXPECT_FALSE(fresh.LoadDeviceNames()) << c.what;
    EXPECT_EQ(fresh.DeviceNameMap.GetCount(), c.pairsKept) << c.what;
  }
}

// Code page 936 texts in byte fields: a field takes whole characters only (two bytes each for
// these Chinese ones), so no half character is stored or sent.
TEST(TextField, CutsBetweenCharactersOfTheSystemCodePage) {
  if (GetACP() != 936) GTEST_SKIP() << "needs code page 936 (the zh_CN run)";
  struct Case { const char* text; const char* stored; };
  const Case cases[] = {{"abcd", "abcd"}, {"abcde", "abcd"}, {"abc中", "abc"}, {"ab中", "ab中"},
                        {"中文字", "中文"}, {"a中文", "a中"}, {"\x81\x5C\x81\x5C\x81\x5C", "\x81\x5C\x81\x5C"}};
  for (const Case& c : cases) {
    char field[5];
    memset(field, 'x', sizeof field);
    zenta::CopyTextField(field, sizeof field, c.text);
    EXPECT_STREQ(field, c.stored) << c.text;
  }
}

TEST_F(NamesFile, TheReportedNameIsCutBetweenCharacters) {
  if (GetACP() != 936) GTEST_SKIP() << "needs code page 936 (the zh_CN run)";
  zenta::DeviceEntry entry = {};
  zenta::SetText(entry.Identifier, "ID1");
  app.DeviceNameMap.SetAt("ID1", "十个汉字的设备名称啊");  // 10 x 2 bytes
  zenta::NetSetting sent = {};
  zenta::ReportApplied(entry, sent, app);
  EXPECT_STREQ(entry.Name, "十个汉字的设备名称") << "19 bytes: the tenth character does not fit whole";
}
