// Faltor.dll's resources (family C) probed the way Windows and the class library use them: every
// template with its controls of the right class and starting state, the combo lists in the
// lineage's order, the strings in both languages, the local-address menu.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "resource.h"

namespace {

// Loads Faltor.dll once and compares its resources with tables of expectations. The template test
// creates the real dialogs from Dialogs() and inspects their controls, while the list and string
// tests walk the raw resource bytes through ListItems and StringIn, without a window. All of them
// share the module handle kept in the static, which stays loaded until the process ends. The
// common controls must be registered before a dialog is created, since a template that names
// SysIPAddress32 fails without its class.
HMODULE Faltor() {
  static HMODULE module = [] {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    return LoadLibraryA("Faltor.dll");
  }();
  return module;
}

// The disabled field is the state the template itself gives the control, before any page code has
// enabled or disabled it.
struct ControlSpec {
  int id;
  const char* cls;
  bool disabled;
};

struct DialogSpec {
  int id;
  std::vector<ControlSpec> controls;
};

const char kEdit[] = "Edit", kCombo[] = "ComboBox", kButton[] = "Button", kStatic[] = "Static",
           kIp[] = "SysIPAddress32";

// Setting and batch pages share this layout under different ids, except for the Advanced button,
// which has one id in both. The server, server port and local address controls start disabled; the
// other three start enabled.
std::vector<ControlSpec> SocketPart(int workMode, int devicePort, int server, int serverPort, int localIp) {
  return {{workMode, kCombo, false}, {devicePort, kEdit, false}, {server, kEdit, true},
          {serverPort, kEdit, true}, {localIp, kButton, true}, {IDC_COM_ADVANCED, kButton, false}};
}

// The first list is taken by value, so appending changes only a copy. Dialogs() relies on this
// when it extends the same com and bcom lists for two pages each.
std::vector<ControlSpec> Join(std::vector<ControlSpec> a, const std::vector<ControlSpec>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Pages that show the same controls share one list, so an edit to info, net or batchNet changes
// the expectation for two templates. The COM2 pages differ from COM1 by having neither the line
// settings nor the virtual port button. On the query pages everything but the static texts starts
// disabled.
std::vector<DialogSpec> Dialogs() {
  const std::vector<ControlSpec> info = {{IDC_INFO_MODEL, kStatic, false}, {IDC_INFO_MAC, kStatic, false},
                                         {IDC_INFO_VERSION, kStatic, false}, {IDC_INFO_NAME, kEdit, false}};
  const std::vector<ControlSpec> net = {{IDC_NET_AUTO_IP, kButton, false}, {IDC_NET_ADDRESS, kIp, false},
                                        {IDC_NET_MASK, kIp, false}, {IDC_NET_GATEWAY, kIp, false},
                                        {IDC_NET_DNS, kIp, false}};
  const std::vector<ControlSpec> batchNet = {{IDC_BNET_AUTO_IP, kButton, false}, {IDC_BNET_START, kIp, false},
                                             {IDC_BNET_END, kIp, false}, {IDC_BNET_MASK, kIp, false},
                                             {IDC_BNET_GATEWAY, kIp, false}, {IDC_BNET_DNS, kIp, false}};
  const auto com = SocketPart(IDC_COM_WORK_MODE, IDC_COM_DEVICE_PORT, IDC_COM_SERVER, IDC_COM_SERVER_PORT,
                              IDC_COM_LOCAL_IP);
  const auto bcom = SocketPart(IDC_BCOM_WORK_MODE, IDC_BCOM_DEVICE_PORT, IDC_BCOM_SERVER, IDC_BCOM_SERVER_PORT,
                               IDC_BCOM_LOCAL_IP);
  // Flow control starts disabled although the serial mode beside it is enabled.
  const std::vector<ControlSpec> comMode = {{IDC_COM_SERIAL_MODE, kCombo, false}, {IDC_COM_FLOW_CTRL, kCombo, true}};
  const std::vector<ControlSpec> bcomMode = {{IDC_BCOM_SERIAL_MODE, kCombo, false}, {IDC_BCOM_FLOW_CTRL, kCombo, true}};
  const std::vector<ControlSpec> line = {{IDC_COM_BAUD, kCombo, false}, {IDC_COM_DATA_BITS, kCombo, false},
                                         {IDC_COM_PARITY, kCombo, false}, {IDC_COM_STOP_BITS, kCombo, false}};
  return {
      {IDD_SETTING_INFO1, info},
      {IDD_SETTING_INFO2, info},
      {IDD_SETTING_NET1, net},
      {IDD_SETTING_NET2, net},
      {IDD_SETTING_COM1, Join(Join(Join(com, comMode), line), {{IDC_COM_USE_VIRTUAL_PORT, kButton, false}})},
      {IDD_SETTING_COM2, Join(com, comMode)},
      {IDD_BATCH_NET1, batchNet},
      {IDD_BATCH_NET2, batchNet},
      {IDD_BATCH_COM1, Join(Join(Join(bcom, bcomMode), line), {{IDC_BCOM_USE_VIRTUAL_PORT, kButton, false}})},
      {IDD_BATCH_COM2, Join(bcom, bcomMode)},
      {IDD_QUERY_INFO, {{IDC_QINFO_MODEL, kStatic, false}, {IDC_QINFO_MAC, kStatic, false},
                        {IDC_QINFO_VERSION, kStatic, false}, {IDC_QINFO_NAME, kEdit, true}}},
      {IDD_QUERY_NET, {{IDC_QNET_ADDRESS, kIp, true}, {IDC_QNET_MASK, kIp, true}, {IDC_QNET_GATEWAY, kIp, true},
                       {IDC_QNET_DNS, kIp, true}}},
      {IDD_QUERY_COM, {{IDC_QCOM_WORK_MODE, kCombo, true}, {IDC_QCOM_STATE, kEdit, true},
                       {IDC_QCOM_PEER_ADDR, kEdit, true}, {IDC_QCOM_PEER_PORT, kEdit, true},
                       {IDC_QCOM_DEVICE_PORT, kEdit, true}, {IDC_QCOM_USE_VIRTUAL_PORT, kButton, true},
                       {IDC_QCOM_BAUD, kCombo, true}, {IDC_QCOM_DATA_BITS, kCombo, true},
                       {IDC_QCOM_PARITY, kCombo, true}, {IDC_QCOM_STOP_BITS, kCombo, true},
                       {IDC_QCOM_SERIAL_MODE, kCombo, true}, {IDC_QCOM_FLOW_CTRL, kCombo, true},
                       {IDC_QCOM_FLOW_STATE, kCombo, true}, {IDC_QCOM_INTERVAL, kEdit, true},
                       {IDC_QCOM_MAX_FRAME, kEdit, true}}},
      {IDD_FAST_SETTING, {{IDC_FAST_AUTO_IP, kButton, false}, {IDC_FAST_ADDRESS, kIp, false},
                          {IDC_FAST_MASK, kIp, false}, {IDOK, kButton, false}, {IDCANCEL, kButton, false}}},
      {IDD_LOGIN_PWD, {{IDC_PWD_NEW, kEdit, false}, {IDC_PWD_CONFIRM, kEdit, false}}},
      {IDD_ADVANCE_SETTING, {{IDC_ADV_INTERVAL, kEdit, false}, {IDC_ADV_MAX_FRAME, kEdit, false}}},
  };
}

// Returning FALSE leaves each message to the default dialog handling, so the controls keep the
// state the template gave them.
INT_PTR CALLBACK Trivial(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The items of one list in the dialog's initialisation data, as code page 936 bytes.
std::vector<std::string> ListItems(int dialog, int control) {
  // Plain CreateDialogParam ignores this initialisation data, which the class library sends to the
  // combos itself. The bytes are therefore parsed here rather than read back from a created
  // dialog.
  std::vector<std::string> items;
  HRSRC res = FindResourceA(Faltor(), MAKEINTRESOURCEA(dialog), MAKEINTRESOURCEA(RT_DLGINIT_TYPE));
  // A dialog without such data gives the same empty list as a control without items.
  if (!res) return items;
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(Faltor(), res)));
  const BYTE* end = p + SizeofResource(Faltor(), res);
  // Each record is a 2-byte control id, a 2-byte message number, a 4-byte length and then the
  // data. A zero id ends the list.
  while (p + 2 <= end) {
    // The fields are copied out because records are packed without padding: 11 bytes of data put
    // the next record 19 bytes further on, at an odd offset.
    WORD id;
    memcpy(&id, p, 2);
    if (id == 0) break;
    DWORD length;
    memcpy(&length, p + 4, 4);
    // The message number at offset 2 is not looked at, so every record with this id counts as an
    // item, in the order of the data. The text is read up to its terminating zero.
    if (id == control) items.emplace_back(reinterpret_cast<const char*>(p + 8));
    p += 8 + length;
  }
  return items;
}

// A string of the table in one language, as UTF-16.
std::wstring StringIn(int id, WORD language) {
  // Strings are stored in blocks of 16, numbered from 1: id 213 is entry 5 of block 14. LoadString
  // takes no language argument, so the block is looked up directly.
  HRSRC res = FindResourceExW(Faltor(), reinterpret_cast<LPCWSTR>(RT_STRING), MAKEINTRESOURCEW(id / 16 + 1), language);
  if (!res) return L"";
  const WCHAR* p = static_cast<const WCHAR*>(LockResource(LoadResource(Faltor(), res)));
  // An entry is a character count followed by that many characters with no terminator. An unused
  // slot is a lone zero count, so it is stepped over like the others and reads as an empty string,
  // just as a missing block does.
  for (int i = 0; i < id % 16; ++i) p += 1 + *p;
  return std::wstring(p + 1, *p);
}

std::wstring Wide(const char* utf8) {
  // The length of -1 converts the terminator too. Texts have to fit in 256 characters with it.
  wchar_t buffer[256] = {};
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buffer, 256);
  return buffer;
}

// Windows converts between two byte encodings only by way of UTF-16, hence the detour through
// Wide. The result can be compared byte for byte with what ListItems returns.
std::string Cp936(const char* utf8) {
  char buffer[256] = {};
  WideCharToMultiByte(936, 0, Wide(utf8).c_str(), -1, buffer, sizeof(buffer), nullptr, nullptr);
  return buffer;
}

}  // namespace

TEST(FamilyC, EveryTemplateHoldsItsControls) {
  ASSERT_NE(Faltor(), nullptr);
  // Pages are child windows: they need a parent, as a sheet gives them.
  HWND frame = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  for (const DialogSpec& d : Dialogs()) {
    // Creation fails as a whole when a control's class is unknown, so a null here can mean an
    // unregistered class as well as a missing template.
    HWND dialog = CreateDialogParamA(Faltor(), MAKEINTRESOURCEA(d.id), frame, Trivial, 0);
    ASSERT_NE(dialog, nullptr) << d.id;
    for (const ControlSpec& c : d.controls) {
      HWND control = GetDlgItem(dialog, c.id);
      // This must stop the test, because the class and state checks below need a real window.
      ASSERT_NE(control, nullptr) << d.id << " control " << c.id;
      char cls[64] = {};
      GetClassNameA(control, cls, sizeof(cls));
      // Window class names are case-insensitive, so the comparison is too.
      EXPECT_STRCASEEQ(cls, c.cls) << d.id << " control " << c.id;
      // IsWindowEnabled promises only a nonzero value for enabled, so it is compared with FALSE to
      // get a proper bool.
      EXPECT_EQ(IsWindowEnabled(control) == FALSE, c.disabled) << d.id << " control " << c.id;
    }
    DestroyWindow(dialog);
  }
  DestroyWindow(frame);
}

TEST(FamilyC, ListsInTheLineagesOrder) {
  const std::vector<std::string> workModes = {"Tcp Client", "Tcp Server", "UDP_Appointed", "UDP_Normal"};
  // The order matters because a selection is turned into a record code by its position. The last
  // item, at index 4, stands for no parity, whose code is 0.
  const std::vector<std::string> parity = {Cp936(u8"奇校验"), Cp936(u8"偶校验"), Cp936(u8"空格"), Cp936(u8"标记"),
                                           Cp936(u8"无")};
  const std::vector<std::string> serialModes = {Cp936(u8"232方式"), Cp936(u8"485方式"), Cp936(u8"422方式")};
  const std::vector<std::string> flow = {Cp936(u8"无流量控制"), "RTS / CTS", "XON /XOFF"};
  for (int dialog : {IDD_SETTING_COM1, IDD_SETTING_COM2}) {
    EXPECT_EQ(ListItems(dialog, IDC_COM_WORK_MODE), workModes) << dialog;
    EXPECT_EQ(ListItems(dialog, IDC_COM_SERIAL_MODE), serialModes) << dialog;
    EXPECT_EQ(ListItems(dialog, IDC_COM_FLOW_CTRL), flow) << dialog;
  }
  for (int dialog : {IDD_BATCH_COM1, IDD_BATCH_COM2}) {
    EXPECT_EQ(ListItems(dialog, IDC_BCOM_WORK_MODE), workModes) << dialog;
    EXPECT_EQ(ListItems(dialog, IDC_BCOM_FLOW_CTRL), flow) << dialog;
  }
  EXPECT_EQ(ListItems(IDD_SETTING_COM1, IDC_COM_PARITY), parity);
  EXPECT_EQ(ListItems(IDD_BATCH_COM1, IDC_BCOM_PARITY), parity);
  EXPECT_EQ(ListItems(IDD_QUERY_COM, IDC_QCOM_PARITY), parity);
  EXPECT_EQ(ListItems(IDD_SETTING_COM1, IDC_COM_BAUD).size(), 11u);
  // The setting page offers no 1.5, so index 1 means 2 stop bits here but 1.5 in the query page's
  // list below.
  EXPECT_EQ(ListItems(IDD_SETTING_COM1, IDC_COM_STOP_BITS), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(ListItems(IDD_QUERY_COM, IDC_QCOM_STOP_BITS), (std::vector<std::string>{"1", "1.5", "2"}));
  EXPECT_EQ(ListItems(IDD_QUERY_COM, IDC_QCOM_FLOW_STATE).size(), 7u);
  // This page has no parity control, so its data must not hold items for one either.
  EXPECT_TRUE(ListItems(IDD_SETTING_COM2, IDC_COM_PARITY).empty());
}

TEST(FamilyC, StringsInBothLanguages) {
  const WORD en = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  const WORD zh = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
  // A u8 literal converts to const char* only while char8_t is not a separate type, which it
  // becomes by default in C++20.
  struct Case { int id; const char* english; const char* chinese; };
  // Two of the ids share the English text "Prompt" but differ in Chinese, so one cannot replace
  // the other.
  const Case cases[] = {
      {IDS_PASSWORD_MISMATCH, "Error of password,try again !", u8"两次密码输入不一致，请重新输入！"},
      {IDS_PASSWORD_PROMPT, "Prompt", u8"提示"},
      {IDS_SERVER_TEXT_LENGTH, "The character number must between 1~60 !", u8"字符数必须在1~60之间！"},
      {IDS_SETTING_CAPTION, "parameter setting", u8"参数设置"},
      {IDS_LOAD_DEFAULT, "Load Default", u8"读取默认"},
      {IDS_SAVE_DEFAULT, "Save Default", u8"保存为默认"},
      {IDS_DEFAULT_SAVED, "Default setting is saved successful !", u8"默认参数保存成功！"},
      {IDS_DEFAULT_SAVE_FAILED, "Default setting is saved failed !", u8"默认参数保存失败！"},
      {IDS_DEFAULT_PROMPT, "Prompt", u8"提示信息"},
      {IDS_STATUS_CAPTION, "Parameter Status", u8"参数状态"},
      {IDS_NOT_CONNECTED, "No Connection", u8"未连接"},
      {IDS_CONNECTED, "Connected", u8"连接"},
      {IDS_232_MODE, "232 Mode", u8"232方式"},
      {IDS_BATCH_CAPTION, "Batch Setting", u8"批量设置"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringIn(c.id, en), Wide(c.english)) << c.id;
    EXPECT_EQ(StringIn(c.id, zh), Wide(c.chinese)) << c.id;
  }
  // Family C has no port-page titles.
  EXPECT_EQ(StringIn(213, en), L"");
  EXPECT_EQ(StringIn(214, en), L"");
}

TEST(FamilyC, LocalAddressMenuHoldsTenPlaceholders) {
  HMENU menu = LoadMenuA(Faltor(), MAKEINTRESOURCEA(IDR_LOCAL_IP_MENU));
  ASSERT_NE(menu, nullptr);
  // A menu resource loads as a bar, and the items sit in its first popup.
  HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(GetMenuItemCount(popup), 10);
  // The ids run without a gap from 32809 to 32818 in the order of the positions. A separator or
  // submenu among the ten would fail here, as it does not return such an id.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(GetMenuItemID(popup, i), static_cast<UINT>(32809 + i));
  // Destroying the menu destroys its popup as well, so the popup needs no call of its own.
  DestroyMenu(menu);
}
