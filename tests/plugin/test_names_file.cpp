// The names file "name.dat" beside the host program: the archive form, merging and damaged files.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/PluginApp.h"
#include "classlib/file.h"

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
  for (int i = 0; i < 300; ++i) {
    CString k, v;
    k.Format("DEV%05d", i);
    v.Format("设备 %d", i);
    app.DeviceNameMap.SetAt(k, v);
  }
  app.SaveDeviceNames();
  zenta::CPluginApp other;
  ASSERT_TRUE(other.LoadDeviceNames());
  EXPECT_EQ(other.DeviceNameMap.GetCount(), 300);
  CString v;
  ASSERT_TRUE(other.DeviceNameMap.Lookup("DEV00123", v));
  EXPECT_EQ(v, "设备 123");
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
