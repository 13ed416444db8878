// CIniFile and the defaults file name.
#include <gtest/gtest.h>
#include <windows.h>

#include "defaults/DefaultsFile.h"
#include "defaults/IniFile.h"

// Without a file name even the caller's default is not returned: GetInt gives 0 instead of 9600. A
// write reports failure as 0.
TEST(CIniFile, WithoutAPathReadsAndWritesNothing) {
  zenta::CIniFile ini;
  EXPECT_EQ(ini.GetInt("COM0", "Baudrate", 9600), 0);
  EXPECT_EQ(ini.GetString("Network", "Addr", "10.1.1.10"), "");
  EXPECT_EQ(ini.WriteInt("COM0", "Baudrate", 9600), 0);
  EXPECT_EQ(ini.WriteString("Network", "Addr", "1.2.3.4"), 0);
}

TEST(CIniFile, WritesAndReadsBack) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  CString path = CString(dir) + "zenta_ini_test.ini";
  // A file left by an earlier run would hide the default that the first read expects.
  DeleteFileA(path);
  zenta::CIniFile ini;
  ini.SetFileName(path);
  EXPECT_EQ(ini.GetInt("COM0", "Baudrate", 9600), 9600);
  // The negative number checks that the sign survives writing and reading back.
  EXPECT_NE(ini.WriteInt("COM0", "Baudrate", -115200), 0);
  EXPECT_NE(ini.WriteString("Network", "Addr", "192.168.0.7"), 0);
  EXPECT_EQ(ini.GetInt("COM0", "Baudrate", 9600), -115200);
  EXPECT_EQ(ini.GetString("Network", "Addr", nullptr), "192.168.0.7");
  // A missing key with a null default reads as an empty string.
  EXPECT_EQ(ini.GetString("Network", "Missing", nullptr), "");
  DeleteFileA(path);
}

// The write does not create the directory; it returns 0.
TEST(CIniFile, WritingIntoAMissingDirectoryFails) {
  zenta::CIniFile ini;
  ini.SetFileName("C:\\no-such-directory-zenta\\x.ini");
  EXPECT_EQ(ini.WriteInt("Network", "UseStaticIp", 1), 0);
}

// The directory is put in front as it stands, so it must bring its own backslash, and an empty one
// gives a relative path.
TEST(DefaultsFilePath, NamesTheFileByTheModelCodeInHex) {
  EXPECT_EQ(zenta::DefaultsFilePath("C:\\host\\", 0x1A), "C:\\host\\Default\\001A.ini");
  EXPECT_EQ(zenta::DefaultsFilePath("C:\\host\\", 0x12345), "C:\\host\\Default\\12345.ini");
  EXPECT_EQ(zenta::DefaultsFilePath("", 0xBEEF), "Default\\BEEF.ini");
}
