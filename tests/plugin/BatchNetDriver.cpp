/*
 * Sets address controls and raises the change notification by hand, then reads back from the call
 * log what a batch sent. NetRecordsSent unpacks logged calls through SentBy and AddressesSent
 * builds on it, so clear the log before the batch under test.
 */
#include "BatchNetDriver.h"

#include <commctrl.h>

#include <cstring>

#include "PluginFixture.h"
#include "uidriver/uidriver.h"

namespace plugintest {

void NotifyFieldChanged(HWND dialog, int controlId) {
  HWND control = uidriver::Control(dialog, controlId);
  NMIPADDRESS nm = {};
  nm.hdr.hwndFrom = control;
  nm.hdr.idFrom = static_cast<UINT_PTR>(controlId);
  nm.hdr.code = IPN_FIELDCHANGED;
  nm.iField = 3;
  // SendMessage returns after the parent has handled the notification, so a caller can read a
  // recomputed end address straight away.
  SendMessageA(GetParent(control), WM_NOTIFY, static_cast<WPARAM>(controlId), reinterpret_cast<LPARAM>(&nm));
}

void TypeAddress(HWND dialog, int controlId, BYTE f0, BYTE f1, BYTE f2, BYTE f3) {
  uidriver::SetIpAddress(uidriver::Control(dialog, controlId), f0, f1, f2, f3);
  NotifyFieldChanged(dialog, controlId);
}

std::vector<zenta::NetSetting> NetRecordsSent() {
  std::vector<zenta::NetSetting> records;
  const std::vector<SettingSimLogEntry> log = Log();
  for (int i = 0; i < static_cast<int>(log.size()); ++i) {
    if (log[static_cast<size_t>(i)].Call != SettingSimCall_SetZentaSetting) continue;
    SentRecords sent = SentBy(log[static_cast<size_t>(i)], i);
    EXPECT_EQ(sent.net.size(), 1u) << "one network record per device";
    if (!sent.net.empty()) records.push_back(sent.net[0]);
  }
  return records;
}

std::vector<std::string> AddressesSent() {
  std::vector<std::string> addresses;
  // The length is bounded by the field size, since an address that fills the field has no
  // terminator.
  for (const zenta::NetSetting& net : NetRecordsSent()) addresses.emplace_back(net.Addr, strnlen(net.Addr, sizeof(net.Addr)));
  return addresses;
}

}  // namespace plugintest
