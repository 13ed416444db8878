#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/collections.h"
#include "classlib/file.h"

namespace {
// Per process: the same program runs side by side in one session (once per code page).
std::string TempPath(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + std::to_string(GetCurrentProcessId()) + "_" + name;
}

std::vector<BYTE> StoreMap(const CMapStringToString& map) {
  std::string path = TempPath("classlib_map.bin");
  {
    CFile f;
    EXPECT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&f, CArchive::store, 512);
    const_cast<CMapStringToString&>(map).Serialize(ar);
    // Closing the archive flushes its 512-byte buffer, and the end of the block closes the file
    // before it is opened again for reading.
    ar.Close();
  }
  // At most 1 MiB is read back, and a longer file would be cut short. The largest map here, with
  // 65535 short keys and empty values, takes under half of that.
  std::vector<BYTE> bytes(1 << 20);
  CFile f;
  f.Open(path.c_str(), CFile::modeRead);
  bytes.resize(f.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  return bytes;
}

bool LoadMap(const std::vector<BYTE>& bytes, CMapStringToString& map) {
  std::string path = TempPath("classlib_map_in.bin");
  {
    CFile f;
    f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    if (!bytes.empty()) f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }
  CFile f;
  f.Open(path.c_str(), CFile::modeRead);
  CArchive ar(&f, CArchive::load, 512);
  return map.Serialize(ar);
}
}  // namespace

TEST(CMapStringToString, IteratesBucketByBucketNewestFirst) {
  CMapStringToString map;
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  // "a" hashes to 97 % 17 = 12, "b" to 13; "r" (114) lands in bucket 12 after "a".
  map.SetAt("b", "2");
  map.SetAt("a", "1");
  map.SetAt("r", "3");
  std::vector<std::string> order;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString k, v;
    map.GetNextAssoc(pos, k, v);
    order.push_back(k.str());
  }
  // Bucket 12 comes before 13, and within it "r" comes before the older "a". "b" went in first yet
  // comes last, so insertion order does not decide.
  EXPECT_EQ(order, (std::vector<std::string>{"r", "a", "b"}));
}

TEST(CArchive, EmptyMapIsTwoZeroBytes) {
  CMapStringToString map;
  // The two bytes are the count as a 16-bit zero, with no entries after it.
  EXPECT_EQ(StoreMap(map), (std::vector<BYTE>{0, 0}));
}

TEST(CArchive, StringPrefixesByLength) {
  struct Case { size_t length; std::vector<BYTE> prefix; };
  // A length up to 254 takes one byte, and 0xFF announces a 16-bit length. 0xFFFE cannot use that
  // form, since FF FE FF marks a wide string, so it moves on to FF FF FF and a 32-bit length.
  const Case cases[] = {
      {3, {3}},
      {254, {254}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    CMapStringToString map;
    map.SetAt("k", std::string(c.length, 'v').c_str());
    std::vector<BYTE> bytes = StoreMap(map);
    ASSERT_GE(bytes.size(), 5 + c.prefix.size()) << c.length;
    // The value's prefix starts at byte 4, after the two-byte count, the key length 1 and the
    // letter k.
    std::vector<BYTE> prefix(bytes.begin() + 4, bytes.begin() + 4 + c.prefix.size());
    EXPECT_EQ(prefix, c.prefix) << "length " << c.length;
    EXPECT_EQ(bytes.size(), 4 + c.prefix.size() + c.length);
    CMapStringToString back;
    ASSERT_TRUE(LoadMap(bytes, back));
    CString v;
    ASSERT_TRUE(back.Lookup("k", v));
    EXPECT_EQ(static_cast<size_t>(v.GetLength()), c.length);
  }
}

TEST(CArchive, ReadsTheWideForm) {
  // count 1, key "ID" narrow, value L"Ab" in the wide form.
  std::vector<BYTE> bytes = {1, 0, 2, 'I', 'D', 0xFF, 0xFE, 0xFF, 2, 'A', 0, 'b', 0};
  CMapStringToString map;
  ASSERT_TRUE(LoadMap(bytes, map));
  CString v;
  ASSERT_TRUE(map.Lookup("ID", v));
  EXPECT_EQ(v, "Ab");
}

TEST(CArchive, LargeCountUsesTheLongForm) {
  CMapStringToString map;
  // 65535 is the smallest count that needs the long form, because 0xFFFF as a 16-bit count is the
  // escape itself. The keys are all different, so each SetAt adds an entry.
  for (int i = 0; i < 0xFFFF; ++i) {
    char key[16];
    wsprintfA(key, "%d", i);
    map.SetAt(key, "");
  }
  std::vector<BYTE> bytes = StoreMap(map);
  ASSERT_GE(bytes.size(), 6u);
  // The escape FF FF is followed by the count as a 32-bit little-endian number, 0x0000FFFF.
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 6),
            (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
  CMapStringToString back;
  ASSERT_TRUE(LoadMap(bytes, back));
  EXPECT_EQ(back.GetCount(), 0xFFFF);
}
