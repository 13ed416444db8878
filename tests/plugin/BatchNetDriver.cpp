/*
 * Drives an open batch sheet through its controls and reads back what the run left in the
 * simulator's log. The typing helpers fill the page, RefusedOk presses OK and collects the
 * message, and ExpectEveryUnusableNetworkRefused joins both for each row of a table of bad
 * networks. The functions that return sent records read the whole log, so a caller that wants one
 * run's records clears the log before that run.
 */
#include "BatchNetDriver.h"

#include <commctrl.h>

#include <cstring>

#include "PluginFixture.h"
#include "SheetFixture.h"
#include "uidriver/uidriver.h"

namespace plugintest {

void NotifyFieldChanged(HWND dialog, int controlId) {
  HWND control = uidriver::Control(dialog, controlId);
  // The value field stays 0, so a handler has to read the address from the control. The message
  // goes to the control's parent, which need not be `dialog` when that is the sheet around the
  // page.
  NMIPADDRESS nm = {};
  nm.hdr.hwndFrom = control;
  nm.hdr.idFrom = static_cast<UINT_PTR>(controlId);
  nm.hdr.code = IPN_FIELDCHANGED;
  nm.iField = 3;
  SendMessageA(GetParent(control), WM_NOTIFY, static_cast<WPARAM>(controlId), reinterpret_cast<LPARAM>(&nm));
}

void TypeAddress(HWND dialog, int controlId, BYTE f0, BYTE f1, BYTE f2, BYTE f3) {
  // The address is set first because SendMessage runs the dialog's handler before it returns, and
  // the handler must find the new value.
  uidriver::SetIpAddress(uidriver::Control(dialog, controlId), f0, f1, f2, f3);
  NotifyFieldChanged(dialog, controlId);
}

void TypeStaticBatchNetwork(HWND sheet, int startId, int maskId) {
  TypeAddress(sheet, startId, 10, 1, 1, 10);
  uidriver::SetIpAddress(uidriver::Control(sheet, maskId), 255, 255, 255, 0);
}

std::wstring WideOf(const char* text) {
  constexpr UINT kLiterals = 936;
  // Length -1 makes the count include the terminator: "AB" gives 3, and the resize below cuts the
  // string to 2. A failed conversion gives 0 and ends as an empty string.
  const int n = MultiByteToWideChar(kLiterals, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  if (n > 0) MultiByteToWideChar(kLiterals, 0, text, -1, &wide[0], n);
  wide.resize(wcslen(wide.c_str()));
  return wide;
}

const RefusalMessage kUnusableStartAddress = {
    "Please enter a usable IP address: from 1.0.0.1 to 223.255.255.254, outside 127.x.x.x.",
    "请输入可用的IP地址：1.0.0.1至223.255.255.254，127.x.x.x除外！"};
const RefusalMessage kUnusableAddressRange = {
    "Counted on from this start address, not every device gets a usable IP address. Please enter another start "
    "address.",
    "从此起始IP地址起，并非每台设备都能得到可用的IP地址，请输入其他起始IP地址！"};
const RefusalMessage kMissingMask = {"Please enter the subnet mask.", "请输入子网掩码！"};

std::wstring RefusalMessage::Shown() const { return WideOf(Lang(english, chinese)); }

namespace {

struct UnusableNetwork {
  const char* what;
  void (*type)(HWND sheet, int startId, int maskId);
  const RefusalMessage& message;
};

void LeaveAsOpened(HWND, int, int) {}

void BlankThirdStartField(HWND sheet, int startId, int maskId) {
  TypeStaticBatchNetwork(sheet, startId, maskId);
  // Counts on the child windows standing in field order: the first child plus two steps is the
  // third field, leaving 10.1.(blank).10.
  HWND field = GetWindow(uidriver::Control(sheet, startId), GW_CHILD);
  for (int f = 0; f < 2; ++f) field = GetWindow(field, GW_HWNDNEXT);
  uidriver::SetText(field, "");
}

void StartNearTheTop(HWND sheet, int startId, int maskId) {
  TypeStaticBatchNetwork(sheet, startId, maskId);
  TypeAddress(sheet, startId, 223, 255, 255, 253);  // .253, .254, then 224.0.0.1
}

const UnusableNetwork kUnusableNetworks[] = {
    {"the page as it opens", LeaveAsOpened, kUnusableStartAddress},
    {"a blank field in the start address", BlankThirdStartField, kUnusableStartAddress},
    {"a start near the top of the address space", StartNearTheTop, kUnusableAddressRange},
};

}  // namespace

void ExpectEveryUnusableNetworkRefused(const BatchRun& runBatch, int startId, int maskId,
                                       const zenta::DeviceEntry (&entries)[3]) {
  for (const UnusableNetwork& n : kUnusableNetworks) {
    SCOPED_TRACE(n.what);
    SettingSim_ClearLog();
    // The script fills this local by reference, so `runBatch` must not return before the script
    // has ended.
    std::wstring message;
    runBatch([&](HWND sheet) {
      n.type(sheet, startId, maskId);
      message = RefusedOk(sheet);
      uidriver::PressSheetButton(sheet, PSBTN_CANCEL);
    });
    EXPECT_TRUE(message == n.message.Shown());
    EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
    for (const zenta::DeviceEntry& e : entries) EXPECT_EQ(e.Result, -2);
  }
}

std::wstring RefusedOk(HWND sheet) {
  uidriver::PressSheetButton(sheet, PSBTN_OK);
  uidriver::MessageBoxInfo box = uidriver::WaitForMessageBox();
  // Read before the answer, which closes the box and its window.
  const std::wstring text = WideMessageText(box.window);
  uidriver::AnswerMessageBox(box, IDOK);
  uidriver::Sync(sheet);
  EXPECT_TRUE(IsWindow(sheet) && IsWindowVisible(sheet)) << "the sheet closed";
  return text;
}

std::vector<zenta::NetSetting> NetRecordsSent() {
  std::vector<zenta::NetSetting> records;
  const std::vector<SettingSimLogEntry> log = Log();
  for (int i = 0; i < static_cast<int>(log.size()); ++i) {
    if (log[static_cast<size_t>(i)].Call != SettingSimCall_SetZentaSetting) continue;
    SentRecords sent = SentBy(log[static_cast<size_t>(i)], i);
    EXPECT_EQ(sent.net.size(), 1u) << "one network record per device";
    // A wrong count is recorded above without ending the loop; this check keeps an empty list from
    // being indexed.
    if (!sent.net.empty()) records.push_back(sent.net[0]);
  }
  return records;
}

std::vector<std::string> AddressesSent() {
  std::vector<std::string> addresses;
  // The length is bounded by the array, so an address that fills it without a terminator is not
  // read past its end.
  for (const zenta::NetSetting& net : NetRecordsSent()) addresses.emplace_back(net.Addr, strnlen(net.Addr, sizeof(net.Addr)));
  return addresses;
}

}  // namespace plugintest
