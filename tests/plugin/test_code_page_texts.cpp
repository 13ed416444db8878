// Chinese texts on a code page 936 system (the zh_CN session):
// - typed into the edits whose texts go into byte fields (every lineage's device name, 19 bytes;
//   the shared port pages' server address, 63; Faltor's server text, 64 stored in 63; the web
//   password, 16): an edit
//   takes no character that would not fit, so what is typed is what is saved and OK takes it,
//   and no half character is stored;
// - in the folder and file names of the host program and of a plug-in, with "乗" (81 5C), whose
//   second byte is the byte of the backslash: the host directory (name.dat, Default\) and the
//   message boxes' caption are cut between characters.
#include <windows.h>

#include <fstream>
#include <ostream>
#include <string>

#include "SheetFixture.h"
#include "setting_sim.h"
#include "testhost/program_run.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

bool CodePage936() { return GetACP() == 936; }

const std::string kTenCharacters = "十个汉字的设备名称啊";  // 20 bytes
const std::string kNineCharacters = "十个汉字的设备名称";  // 18: a tenth character would not fit in 19

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// One plug-in of every lineage, with its device's shape and its information page's name edit.
struct NameCase {
  const char* dll;
  int ports, connections, portRecords;
  int nameEdit;
};
const NameCase kNameCases[] = {
    {"AmbrelQx.dll", 4, 6, 4, 1003}, {"Ambrel.dll", 4, 1, 4, 1002}, {"ElvrenQw.dll", 1, 4, 4, 1002},
    {"Faltor.dll", 1, 1, 1, 1002},   {"Gorvan.dll", 1, 1, 1, 1002},
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.dll; }

class TypedName : public SheetTest, public ::testing::WithParamInterface<NameCase> {
 protected:
  void SetUp() override {
    if (!CodePage936()) GTEST_SKIP() << "needs code page 936 (the zh_CN run)";
    dll = GetParam().dll;
    SheetTest::SetUp();
    SettingSimDevice dev;
    SettingSim_DefaultDevice(&dev, "DEV-1");
    dev.SocketCount = GetParam().ports * GetParam().connections;
    dev.PortCount = GetParam().portRecords;
    ASSERT_EQ(SettingSim_AddDevice(&dev), 1);
  }
};

std::string PluginName(const ::testing::TestParamInfo<NameCase>& info) {
  const std::string dll = info.param.dll;
  return dll.substr(0, dll.find('.'));
}

}  // namespace

// Ten Chinese characters typed into the name: nine are taken, and OK confirms the sheet with them
// (the class library's length prompt would keep it open).
TEST_P(TypedName, TakesOnlyTheCharactersThatFitTheField) {
  std::string shown;
  RunSetting1([&] {
    HWND sheet = WaitForDialogOver(nullptr);
    HWND name = ui::Control(sheet, GetParam().nameEdit);
    ui::TypeText(name, kTenCharacters);
    shown = ui::GetText(name);
    ui::PressSheetButton(sheet, PSBTN_OK);
    ui::WaitForClose(sheet);
  });
  EXPECT_EQ(shown, kNineCharacters);
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Name, kNineCharacters.c_str()) << "the name stored and read back after the apply";
}

INSTANTIATE_TEST_SUITE_P(EveryLineage, TypedName, ::testing::ValuesIn(kNameCases), PluginName);

namespace {
class ByteFieldEdit : public SheetTest {
 protected:
  void SetUp() override {
    if (!CodePage936()) GTEST_SKIP() << "needs code page 936 (the zh_CN run)";
  }
};
constexpr int kFirstPortPage = 2;  // after the information and network pages
}  // namespace

// The shared port page's server address holds 63 bytes: 31 Chinese characters and one letter.
TEST_F(ByteFieldEdit, TheSharedPortPageTakes63Bytes) {
  UseModel("AmbrelQx.dll", 4, 6);
  std::string shown;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    ui::SetCheck(ui::Control(sheet, 18011), true);  // server 1 in use: its edits enabled
    HWND address = ui::Control(sheet, 18010);
    ui::TypeText(address, Repeat("汉", 32) + "xy");
    shown = ui::GetText(address);
    ui::PressSheetButton(sheet, PSBTN_OK);
    ui::WaitForClose(sheet);
  });
  const std::string fits = Repeat("汉", 31) + "x";
  EXPECT_EQ(shown, fits);
  const SentRecords sent = LastSent();
  ASSERT_FALSE(sent.sockets.empty());
  EXPECT_STREQ(sent.sockets[0].PeerAddr, fits.c_str());
}

// Faltor's server text takes 64 bytes and its field 63: a Chinese character in bytes 63 and 64
// stays out of the field whole.
TEST_F(ByteFieldEdit, FaltorStoresNoHalfCharacter) {
  UseModel("Faltor.dll", 1, 1);
  std::string shown;
  RunSetting1([&] {
    HWND sheet = WaitForDialogOver(nullptr);
    ui::SelectPage(sheet, kFirstPortPage);
    HWND server = ui::Control(sheet, 1074);
    ui::TypeText(server, std::string(62, 'a') + "汉汉");
    shown = ui::GetText(server);
    ui::PressSheetButton(sheet, PSBTN_OK);
    ui::WaitForClose(sheet);
  });
  EXPECT_EQ(shown, std::string(62, 'a') + "汉");
  const SentRecords sent = LastSent();
  ASSERT_FALSE(sent.sockets.empty());
  EXPECT_STREQ(sent.sockets[0].PeerAddr, std::string(62, 'a').c_str());
}

// The web password takes 16 bytes: a letter and seven Chinese characters, not an eighth, so the
// 16 bytes the device library gets hold no half character.
TEST_F(ByteFieldEdit, TheWebPasswordTakes16Bytes) {
  UseModel("AmbrelQx.dll", 4, 6);
  const std::string typed = "a" + Repeat("密", 9), fits = "a" + Repeat("密", 7);
  std::string shown;
  Run(
      [&] {
        HWND dialog = WaitForDialogOver(nullptr);
        ui::TypeText(ui::Control(dialog, 1045), typed);  // family A's new and confirmed password
        ui::TypeText(ui::Control(dialog, 1046), typed);
        shown = ui::GetText(ui::Control(dialog, 1045));
        ui::PressOk(dialog);
      },
      [&] { plugin->SetWebPwd(&entry); });
  EXPECT_EQ(shown, fits);
  const auto calls = LogOf(SettingSimCall_SetWebPassword);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_STREQ(calls[0].Text2, fits.c_str());
}

namespace {
const std::string kJo = "\x81\x5C";  // 乗: its second byte is the backslash's

bool CopyBeside(const std::string& file, const std::string& to) {
  return CopyFileA((HostDirectory() + file).c_str(), to.c_str(), FALSE) != FALSE;
}

void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(dir + name + "\\");
      else
        DeleteFileA((dir + name).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

// A folder "乗<name of the test>" beside the tests (a plug-in loaded from it may keep its file
// until the process ends; each test has a folder of its own).
class FolderWithTrailBackslash : public SheetTest {
 protected:
  void SetUp() override {
    if (!CodePage936()) GTEST_SKIP() << "needs code page 936 (the zh_CN run)";
    SheetTest::SetUp();
    folder = HostDirectory() + kJo + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_NE(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  void TearDown() override {
    plugin.reset();
    if (!folder.empty()) RemoveTree(folder);
    SheetTest::TearDown();
  }
  std::string folder;
};

}  // namespace

// The host program "乗\host乗.exe": the plug-in finds name.dat and Default\001A.ini in that folder.
TEST_F(FolderWithTrailBackslash, TheHostDirectoryHoldsTheNamesAndDefaultsFiles) {
  const std::string host = folder + "host" + kJo + ".exe";
  ASSERT_TRUE(CopyBeside("testhost.exe", host));
  ASSERT_TRUE(CopyBeside("Setting.dll", folder + "Setting.dll"));
  ASSERT_TRUE(CopyBeside("AmbrelQx.dll", folder + "AmbrelQx.dll"));
  {
    std::ofstream names(folder + "name.dat", std::ios::binary);
    names << std::string("\x01\x00", 2) << '\x0A' << "ZENTA-0001" << '\x0A' << "FolderName";
  }
  CreateDirectoryA((folder + "Default").c_str(), nullptr);
  WriteTextFile(folder + "Default\\001A.ini", "[Network]\r\nUseStaticIp=1\r\nAddr=10.7.7.7\r\n");
  // Started from the tests' directory: files looked for in the current directory are not found.
  const std::string output = testhost::RunProgram(host, "AmbrelQx.dll DefaultSetting", HostDirectory()).output;
  const std::string after = testhost::LineWith(output, "after:");
  EXPECT_NE(after.find("Name \"FolderName\""), std::string::npos) << output;
  EXPECT_NE(after.find("Address \"10.7.7.7\""), std::string::npos) << output;
}

// A plug-in "乗\AmbrelQx乗.dll": its message boxes are captioned with its name "AmbrelQx乗".
TEST_F(FolderWithTrailBackslash, AMessageBoxIsCaptionedWithThePluginsName) {
  const std::string copy = folder + "AmbrelQx" + kJo + ".dll";
  ASSERT_TRUE(CopyBeside("AmbrelQx.dll", copy));
  plugin = LoadPlugin(copy.c_str());
  ASSERT_NE(plugin, nullptr);
  ASSERT_TRUE(plugin->SetParentWnd(host.WindowObject()));
  std::string caption;
  RunSetting1([&] {
    HWND sheet = WaitForSettingSheet();
    ui::SetText(ui::Control(sheet, 1003), std::string(20, 'n'));  // as a program would: past the limit
    ui::PressSheetButton(sheet, PSBTN_OK);
    ui::MessageBoxInfo box = ui::WaitForMessageBox();  // the length prompt
    caption = box.caption;
    ui::AnswerMessageBox(box, IDOK);
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
    ui::WaitForClose(sheet);
  });
  EXPECT_EQ(caption, "AmbrelQx" + kJo);
}
