/*
 * Puts known values into the first network, socket and port record of the simulated device and
 * lets a test alter them. SetUp and the tests share one path, read, change, store back, so a
 * test's change starts from these values and needs to name just the fields it cares about.
 */
#include "FaltorSheetTest.h"

#include "zenta/records.h"

namespace faltortest {

void FaltorSheetTest::SetUp() {
  plugintest::SheetTest::SetUp();
  SetDevice([](zenta::NetSetting& n, zenta::SocketSetting& s, zenta::PortSetting& p) {
    n.UseStaticIp = 1;
    zenta::SetText(n.Addr, "192.168.1.200");
    zenta::SetText(n.NetMask, "255.255.255.0");
    zenta::SetText(n.Gateway, "192.168.1.1");
    zenta::SetText(n.DNS, "192.168.1.53");
    s.WorkMode = 0;
    s.LocalPort = 4001;
    zenta::SetText(s.PeerAddr, "server.example");
    s.PeerPort = 5001;
    s.UseSocket = 0;
    p.Baudrate = 19200;
    p.Databit = 8;
    p.Parity = 3;
    p.Stopbit = 1;
    p.FlowCtrl = 1;
    p.WorkMode = 1;
    p.IntervalTimeout = 20;
    p.MaxFrameLength = 1000;
  });
}

void FaltorSheetTest::SetDevice(
    const std::function<void(zenta::NetSetting&, zenta::SocketSetting&, zenta::PortSetting&)>& change) {
  plugintest::SentRecords r = DeviceRecords();
  change(r.net[0], r.sockets[0], r.ports[0]);
  // r is a local copy, so a change reaches the device through this call.
  SetDeviceRecords(r);
}

HWND WaitForSheet() { return plugintest::WaitForSettingSheet(); }

}  // namespace faltortest
