// The network setting page of the older lineage (Faltor's with a DNS control, Gorvan's without)
// as one table of cases, driven on the open page of a settings sheet. Include after the family's
// resource.h (the network page's control ids are the same in both families).
#pragma once
#include <string>

#include "../SheetFixture.h"
#include "zenta/records.h"

namespace oldertest {

struct NetPageCase {
  const char* name;
  int deviceStatic;  // the device's UseStaticIp
  bool clickAuto;    // the user clicks the automatic box once
  bool blank;        // ... and clears mask, gateway and (where there is one) DNS
  // written
  int sentStatic;
  const char *sentAddr, *sentMask, *sentGateway;
};

// The device's network record of every case: only UseStaticIp differs.
inline void SetDeviceNet(zenta::NetSetting& n, int useStaticIp) {
  n.UseStaticIp = useStaticIp;
  zenta::SetText(n.Addr, "192.168.1.200");
  zenta::SetText(n.NetMask, "255.255.255.0");
  zenta::SetText(n.Gateway, "192.168.1.1");
  zenta::SetText(n.DNS, "192.168.1.53");
}

// An automatic device opens ticked with address and mask disabled but showing the device's texts,
// which confirming keeps; clearing the box sends the shown address and mask (a blank control as
// "0.0.0.0"); ticking it keeps the held address and mask. Gateway and DNS are stored from their
// controls in both modes.
constexpr NetPageCase kNetPageCases[] = {
    {"automatic device, confirmed", 0, false, false, 0, "192.168.1.200", "255.255.255.0", "192.168.1.1"},
    {"automatic device, box cleared, blanks", 0, true, true, 1, "192.168.1.200", "0.0.0.0", "0.0.0.0"},
    {"static device, box ticked", 1, true, false, 0, "192.168.1.200", "255.255.255.0", "192.168.1.1"},
};

struct NetPageSeen {
  bool ticked = false, addressEnabled = true, maskEnabled = true, gatewayEnabled = false;
  bool addressEnabledAfterClick = false;
  std::string address, mask;
};

// Reads the open network page of `sheet`, then acts as the case says (OK is left to the caller);
// `dnsControl` 0: the page has none.
inline NetPageSeen DriveNetPage(HWND sheet, const NetPageCase& c, int dnsControl) {
  namespace ui = uidriver;
  NetPageSeen seen;
  seen.ticked = ui::CheckState(ui::Control(sheet, IDC_NET_AUTO_IP)) == BST_CHECKED;
  seen.addressEnabled = ui::IsEnabled(ui::Control(sheet, IDC_NET_ADDRESS));
  seen.maskEnabled = ui::IsEnabled(ui::Control(sheet, IDC_NET_MASK));
  seen.gatewayEnabled = ui::IsEnabled(ui::Control(sheet, IDC_NET_GATEWAY));
  seen.address = ui::IpAddressText(ui::Control(sheet, IDC_NET_ADDRESS));
  seen.mask = ui::IpAddressText(ui::Control(sheet, IDC_NET_MASK));
  if (c.clickAuto) {
    ui::Click(ui::Control(sheet, IDC_NET_AUTO_IP));
    seen.addressEnabledAfterClick = ui::IsEnabled(ui::Control(sheet, IDC_NET_ADDRESS));
  }
  if (c.blank) {
    for (int id : {IDC_NET_MASK, IDC_NET_GATEWAY}) SendMessageA(ui::Control(sheet, id), IPM_CLEARADDRESS, 0, 0);
    if (dnsControl) SendMessageA(ui::Control(sheet, dnsControl), IPM_CLEARADDRESS, 0, 0);
  }
  return seen;
}

// What the page showed and what the device got; without a DNS control the device's DNS goes back.
inline void ExpectNetPage(const NetPageCase& c, const NetPageSeen& seen, const zenta::NetSetting& sent, bool hasDns) {
  SCOPED_TRACE(c.name);
  const bool automatic = c.deviceStatic == 0;
  EXPECT_EQ(seen.ticked, automatic);
  EXPECT_EQ(seen.addressEnabled, !automatic);
  EXPECT_EQ(seen.maskEnabled, !automatic);
  EXPECT_TRUE(seen.gatewayEnabled);
  EXPECT_EQ(seen.address, "192.168.1.200");
  EXPECT_EQ(seen.mask, "255.255.255.0");
  if (c.clickAuto) EXPECT_EQ(seen.addressEnabledAfterClick, automatic);
  EXPECT_EQ(sent.UseStaticIp, c.sentStatic);
  EXPECT_STREQ(sent.Addr, c.sentAddr);
  EXPECT_STREQ(sent.NetMask, c.sentMask);
  EXPECT_STREQ(sent.Gateway, c.sentGateway);
  EXPECT_STREQ(sent.DNS, hasDns && c.blank ? "0.0.0.0" : "192.168.1.53");
}

}  // namespace oldertest
