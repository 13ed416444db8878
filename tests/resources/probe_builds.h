// What a resource DLL's dialogs, lists, strings and menu must hold: the controls with their
// kinds, labels and start states, the combo items in order, the strings in both languages.
// Each family's expected-resources file describes its builds with these; the checks in
// resource_checks.cpp run over them. Texts are UTF-8.
#pragma once
#include <string>
#include <vector>

namespace resource_probe {

enum class Kind { Static, Edit, Password, Check, PushButton, IpAddress, DropList, DropDown };

struct ControlSpec {
  int id;
  Kind kind;
  std::string text;   // the control's own text where it has a fixed one (check boxes, buttons)
  bool disabled;      // disabled in the template
};

struct ComboSpec {
  int id;
  std::vector<std::string> items;
};

struct DialogSpec {
  std::string name;
  int id;
  std::string caption;
  bool page;                          // property page (child) or modal dialog (popup)
  std::vector<ControlSpec> controls;
  std::vector<std::string> labels;    // static labels and group captions without an id
  std::vector<int> absent;            // ids this template must not have
  std::vector<ComboSpec> combos;      // every combo with its initialisation items
};

struct StringSpec {
  int id;
  std::string english;
  std::string chinese;
};

// One resource DLL built for the tests, as one plug-in (or group of plug-ins) gets it.
struct ResourceBuild {
  std::string name;                   // prefix of the test names and screenshots ("" for none)
  std::wstring dll;
  std::vector<int> dialogIds;         // every dialog template the DLL holds, no more
  std::vector<DialogSpec> dialogs;    // the templates checked control by control
  std::vector<StringSpec> strings;
  std::vector<int> absentStrings;     // string ids the DLL must not hold
  std::wstring sameAs;                // a DLL whose resources this one must equal byte for byte
  bool chineseOnly = false;           // strings in Chinese alone: no English block, found in every session
  int firstLocalIpCommand = 0;        // the menu's first command; 0: the common ID_LOCAL_IP_FIRST
};

// The builds of the family under test, defined by its expected-resources file.
const std::vector<ResourceBuild>& Builds();

// Combo items that every family's lists share.
namespace lists {
using Items = std::vector<std::string>;
inline const Items kBauds = {"300", "600", "1200", "2400", "4800", "9600",
                             "19200", "28800", "38400", "57600", "115200"};
inline const Items kDataBits = {"6", "7", "8"};
inline const Items kParities = {"无", "奇校验", "偶校验", "标记", "空格"};
inline const Items kStopBits = {"1", "2"};
inline const Items kStatusStopBits = {"1", "1.5", "2"};
inline const Items kFlowCtrls = {"无流量控制", "RTS / CTS", "XON /XOFF"};
inline const Items kSerialModes = {"232方式", "485方式", "422方式"};
inline const Items kFlowStates = {"无流控", "接受允许，发送允许", "接收禁止，发送允许", "接收允许，发送禁止",
                                  "接收禁止，发送禁止", "接收未知，发送允许", "接收未知，发送禁止"};
inline const Items kTcpWorkModes = {"Tcp Client", "Tcp Server"};
inline const char kVirtualPort[] = "使用“虚拟串口”或“Tenvik控件”";
}  // namespace lists

}  // namespace resource_probe
