// QueryStatus, QuicklySetting and SetWebPwd of Faltor.dll with the real windows, operated by the
// UI driver.
#include <iterator>
#include <string>
#include <vector>

#include "FaltorSheetTest.h"
#include "resource.h"

using namespace plugintest;
using namespace faltortest;
namespace ui = uidriver;

namespace {

constexpr int kStatusComPage = 2, kStatusNetPage = 1;

class FaltorStatus : public FaltorSheetTest {
 protected:
  struct Status {
    zenta::NetStatus net[1];
    zenta::SocketStatus sockets[24];
    zenta::PortStatus ports[4];
  };
  void SetStatus(const std::function<void(zenta::NetStatus&, zenta::SocketStatus&, zenta::PortStatus&)>& change) {
    Status s = {};
    ASSERT_EQ(SettingSim_GetStatus("DEV-1", s.net, 1, s.sockets, 24, s.ports, 4), 1);
    change(s.net[0], s.sockets[0], s.ports[0]);
    ASSERT_EQ(SettingSim_SetStatus("DEV-1", s.net, 1, s.sockets, 24, s.ports, 4), 1);
  }
};

HWND WaitForStatusSheet() { return ui::WaitForWindow("#32770", Lang("Parameter Status", "参数状态"), 15000); }

// Waits until the control shows `text` (the poll runs every 500 ms); false after 5 s.
bool WaitForText(HWND control, const std::string& text) {
  for (int i = 0; i < 100; ++i) {
    if (ui::GetText(control) == text) return true;
    Sleep(50);
  }
  return false;
}

}  // namespace

// The serial-port status page: every value as the device reports it, and the next polls follow
// the device; each poll hands the library a whole entry holding only the identifier.
TEST_F(FaltorStatus, PortPageShowsTheValuesAndFollowsThePoll) {
  SetStatus([](zenta::NetStatus& n, zenta::SocketStatus& s, zenta::PortStatus& p) {
    zenta::SetText(n.Addr, "10.1.2.3");
    s.WorkMode = 2;
    s.LocalPort = 4001;
    s.UseSocket = 0;
    s.Connected = 1;
    zenta::SetText(s.ConnectedPeerAddr, "10.1.2.99");
    s.ConnectedPeerPort = 6001;
    p.Baudrate = 115200;
    p.Databit = 7;
    p.Parity = 3;
    p.Stopbit = 2;
    p.FlowCtrl = 7;
    p.FlowState = 9;
    p.IntervalTimeout = 25;
    p.MaxFrameLength = 512;
    p.WorkMode = 3;
  });
  struct Shown {
    int workMode, parity, flow, flowState, serialMode, tick;
    std::string state, peer, peerPort, devicePort, baud, dataBits, stopBits, interval, maxFrame, address;
  } shown = {};
  bool dropped = false;
  std::string peerAfterDrop = "x";
  Run([&] {
    HWND sheet = WaitForStatusSheet();
    ui::Snapshot(sheet, "faltor-status-info");
    ui::SelectPage(sheet, kStatusNetPage);
    ui::Snapshot(sheet, "faltor-status-network");
    shown.address = ui::IpAddressText(ui::Control(sheet, IDC_QNET_ADDRESS));
    ui::SelectPage(sheet, kStatusComPage);
    ui::Snapshot(sheet, "faltor-status-port");
    shown.workMode = ui::ComboSelection(ui::Control(sheet, IDC_QCOM_WORK_MODE));
    shown.parity = ui::ComboSelection(ui::Control(sheet, IDC_QCOM_PARITY));
    shown.flow = ui::ComboSelection(ui::Control(sheet, IDC_QCOM_FLOW_CTRL));
    shown.flowState = ui::ComboSelection(ui::Control(sheet, IDC_QCOM_FLOW_STATE));
    shown.serialMode = ui::ComboSelection(ui::Control(sheet, IDC_QCOM_SERIAL_MODE));
    shown.tick = ui::CheckState(ui::Control(sheet, IDC_QCOM_USE_VIRTUAL_PORT));
    shown.state = ui::GetText(ui::Control(sheet, IDC_QCOM_STATE));
    shown.peer = ui::GetText(ui::Control(sheet, IDC_QCOM_PEER_ADDR));
    shown.peerPort = ui::GetText(ui::Control(sheet, IDC_QCOM_PEER_PORT));
    shown.devicePort = ui::GetText(ui::Control(sheet, IDC_QCOM_DEVICE_PORT));
    shown.baud = ui::ComboText(ui::Control(sheet, IDC_QCOM_BAUD));
    shown.dataBits = ui::ComboText(ui::Control(sheet, IDC_QCOM_DATA_BITS));
    shown.stopBits = ui::ComboText(ui::Control(sheet, IDC_QCOM_STOP_BITS));
    shown.interval = ui::GetText(ui::Control(sheet, IDC_QCOM_INTERVAL));
    shown.maxFrame = ui::GetText(ui::Control(sheet, IDC_QCOM_MAX_FRAME));
    SetStatus([](zenta::NetStatus&, zenta::SocketStatus& s, zenta::PortStatus&) { s.Connected = 2; });
    dropped = WaitForText(ui::Control(sheet, IDC_QCOM_STATE), Lang("No Connection", "未连接"));
    peerAfterDrop = ui::GetText(ui::Control(sheet, IDC_QCOM_PEER_ADDR));
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  }, [&] { plugin->QueryStatus(&entry); });
  EXPECT_EQ(shown.address, "10.1.2.3");
  EXPECT_EQ(shown.workMode, 2);
  EXPECT_EQ(shown.parity, 3);     // mark, in this lineage's list order
  EXPECT_EQ(shown.flow, 2);       // any value above 1: the last item
  EXPECT_EQ(shown.flowState, 6);  // an unknown state: the last item
  EXPECT_EQ(shown.serialMode, 2);
  EXPECT_EQ(shown.tick, BST_CHECKED);
  EXPECT_EQ(shown.state, Lang("Connected", "连接"));
  EXPECT_EQ(shown.peer, "10.1.2.99");
  EXPECT_EQ(shown.peerPort, "6001");
  EXPECT_EQ(shown.devicePort, "4001");
  EXPECT_EQ(shown.baud, "115200");
  EXPECT_EQ(shown.dataBits, "7");
  EXPECT_EQ(shown.stopBits, "2");
  EXPECT_EQ(shown.interval, "25");
  EXPECT_EQ(shown.maxFrame, "512");
  EXPECT_TRUE(dropped);
  EXPECT_EQ(peerAfterDrop, "");
  EXPECT_EQ(entry.Result, 77);  // the status sheet leaves the host's value

  auto polls = LogOf(SettingSimCall_GetZentaStatus);
  ASSERT_GE(polls.size(), 2u);
  for (const SettingSimLogEntry& p : polls) {
    EXPECT_STREQ(p.Identifier, "DEV-1");
    EXPECT_EQ(p.NetCount, 1);
    EXPECT_EQ(p.SocketCount, 1);
    EXPECT_EQ(p.PortCount, 1);
    EXPECT_EQ(p.TimeoutMs, 500);
  }
  for (int use = 2; use <= static_cast<int>(polls.size()); ++use) ExpectPollEntryHoldsOnly(use, "DEV-1");
  EXPECT_EQ(LogOf(SettingSimCall_GetDeviceInfo).at(0).TimeoutMs, 500);
}

// The polls follow the device's parity through this lineage's list order (odd, even, space, mark,
// none; an unknown value shows none), and a baud rate or data bits the lists lack show their
// number with no item selected, also after a listed value.
TEST_F(FaltorStatus, PollsFollowParityAndUnlistedValues) {
  struct Step { int parity, parityShown, baud, dataBits; bool listed; };
  const Step steps[] = {
      {1, 0, 9600, 8, true}, {2, 1, 12345, 9, false}, {4, 2, 115200, 7, true},
      {3, 3, 250000, 5, false}, {0, 4, 300, 6, true}, {9, 4, 9600, 8, true},
  };
  struct Shown { int parity, baud, dataBits; std::string baudText, dataBitsText; };
  std::vector<Shown> shown;
  auto setStep = [&](const Step& st) {
    SetStatus([&](zenta::NetStatus&, zenta::SocketStatus&, zenta::PortStatus& p) {
      p.Parity = st.parity;
      p.Baudrate = st.baud;
      p.Databit = st.dataBits;
    });
  };
  setStep(steps[0]);
  Run([&] {
    HWND sheet = WaitForStatusSheet();
    ui::SelectPage(sheet, kStatusComPage);
    for (size_t i = 0; i < std::size(steps); ++i) {
      if (i > 0) {
        setStep(steps[i]);
        WaitForStatusPolls(2);  // the first may have read before the change
        ui::Sync(sheet);
      }
      HWND baud = ui::Control(sheet, IDC_QCOM_BAUD), dataBits = ui::Control(sheet, IDC_QCOM_DATA_BITS);
      shown.push_back({ui::ComboSelection(ui::Control(sheet, IDC_QCOM_PARITY)), ui::ComboSelection(baud),
                       ui::ComboSelection(dataBits), ui::ComboText(baud), ui::ComboText(dataBits)});
    }
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  }, [&] { plugin->QueryStatus(&entry); });
  ASSERT_EQ(shown.size(), std::size(steps));
  for (size_t i = 0; i < shown.size(); ++i) {
    const Step& st = steps[i];
    SCOPED_TRACE("parity " + std::to_string(st.parity) + ", baud " + std::to_string(st.baud));
    EXPECT_EQ(shown[i].parity, st.parityShown);
    EXPECT_EQ(shown[i].baudText, std::to_string(st.baud));
    EXPECT_EQ(shown[i].dataBitsText, std::to_string(st.dataBits));
    EXPECT_EQ(shown[i].baud >= 0, st.listed);
    EXPECT_EQ(shown[i].dataBits >= 0, st.listed);
  }
}

// Quick setting: this computer's address as the server, fixed line, the device's serial mode kept.
TEST_F(FaltorStatus, QuickSettingKeepsTheSerialMode) {
  SetDevice([](zenta::NetSetting&, zenta::SocketSetting&, zenta::PortSetting& p) { p.WorkMode = 2; });
  bool addressEnabled = true;
  Run([&] {
    HWND dialog = ui::WaitForWindow("#32770", nullptr, 15000);
    ui::Snapshot(dialog, "faltor-quick-setting");
    ui::SetIpAddress(ui::Control(dialog, IDC_FAST_ADDRESS), 10, 1, 1, 20);
    ui::Click(ui::Control(dialog, IDC_FAST_AUTO_IP));
    addressEnabled = ui::IsEnabled(ui::Control(dialog, IDC_FAST_ADDRESS));
    ui::Click(ui::Control(dialog, IDC_FAST_AUTO_IP));
    ui::PressOk(dialog);
  }, [&] { plugin->QuicklySetting(&entry); });
  EXPECT_FALSE(addressEnabled);
  EXPECT_EQ(entry.Result, 1);
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.ports.size(), 1u);
  EXPECT_EQ(sent.net[0].UseStaticIp, 1);
  EXPECT_STREQ(sent.net[0].Addr, "10.1.1.20");
  EXPECT_STREQ(sent.net[0].Gateway, "");
  EXPECT_EQ(sent.ports[0].WorkMode, 2);
  EXPECT_EQ(sent.ports[0].Baudrate, 9600);
  EXPECT_EQ(sent.sockets[0].LocalPort, 8000);
  EXPECT_EQ(sent.sockets[0].WorkMode, 0);
  EXPECT_EQ(LogOf(SettingSimCall_SetZentaSetting).at(0).TimeoutMs, 1000);
}

// Web password: two different entries bring message 157; equal ones go to the device with an
// empty first text.
TEST_F(FaltorStatus, WebPasswordAsksTwice) {
  ui::MessageBoxInfo box;
  std::string afterMismatch = "x";
  Run([&] {
    HWND dialog = ui::WaitForWindow("#32770", nullptr, 15000);
    ui::Snapshot(dialog, "faltor-web-password");
    ui::TypeText(ui::Control(dialog, IDC_PWD_NEW), "secret1");
    ui::TypeText(ui::Control(dialog, IDC_PWD_CONFIRM), "secret2");
    ui::PressOk(dialog);
    box = ui::WaitForMessageBox();
    ui::AnswerMessageBox(box, IDOK);
    afterMismatch = ui::GetText(ui::Control(dialog, IDC_PWD_NEW));
    ui::TypeText(ui::Control(dialog, IDC_PWD_NEW), "abcdefghijklmnopq");
    ui::TypeText(ui::Control(dialog, IDC_PWD_CONFIRM), "abcdefghijklmnop");
    ui::PressOk(dialog);
  }, [&] { plugin->SetWebPwd(&entry); });
  EXPECT_EQ(box.text, Lang("Error of password,try again !", "两次密码输入不一致，请重新输入！"));
  EXPECT_EQ(box.caption, Lang("Prompt", "提示"));
  EXPECT_EQ(afterMismatch, "");
  EXPECT_EQ(entry.Result, 1);
  auto calls = LogOf(SettingSimCall_SetWebPassword);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_STREQ(calls[0].Text1, "");
  EXPECT_STREQ(calls[0].Text2, "abcdefghijklmnop");  // the 17th character could not be typed
  EXPECT_EQ(calls[0].TimeoutMs, 500);
}

// A poll that fails leaves the pages as they were, and a page opened after it shows the last
// successful poll (whatever the library wrote before it failed); the next successful poll
// refreshes them.
TEST_F(FaltorStatus, FailedPollKeepsThePage) {
  SetStatus([](zenta::NetStatus& n, zenta::SocketStatus& s, zenta::PortStatus&) {
    s.LocalPort = 4100;
    zenta::SetText(n.Addr, "10.1.1.1");
  });
  std::string kept, lateAddress, refreshed;
  Run([&] {
    HWND sheet = WaitForStatusSheet();
    ui::SelectPage(sheet, kStatusComPage);
    HWND port = ui::Control(sheet, IDC_QCOM_DEVICE_PORT);
    SettingSim_FailAlways(SettingSimCall_GetZentaStatus, 1);
    SetStatus([](zenta::NetStatus& n, zenta::SocketStatus& s, zenta::PortStatus&) {
      s.LocalPort = 4200;
      zenta::SetText(n.Addr, "10.2.2.2");
    });
    WaitForStatusPolls(2);  // the first may have read before the change
    ui::Sync(sheet);
    kept = ui::GetText(port);
    ui::SelectPage(sheet, kStatusNetPage);  // its first showing
    lateAddress = ui::IpAddressText(ui::Control(sheet, IDC_QNET_ADDRESS));
    ui::SelectPage(sheet, kStatusComPage);
    SettingSim_FailAlways(SettingSimCall_GetZentaStatus, 0);
    WaitForText(port, "4200");
    refreshed = ui::GetText(port);
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  }, [&] { plugin->QueryStatus(&entry); });
  EXPECT_EQ(kept, "4100");
  EXPECT_EQ(lateAddress, "10.1.1.1");
  EXPECT_EQ(refreshed, "4200");
}

// Quick setting with the box ticked: automatic addressing, no address, mask, gateway or DNS.
TEST_F(FaltorStatus, QuickSettingAutomatic) {
  Run([&] {
    HWND dialog = ui::WaitForWindow("#32770", nullptr, 15000);
    ui::Click(ui::Control(dialog, IDC_FAST_AUTO_IP));
    ui::PressOk(dialog);
  }, [&] { plugin->QuicklySetting(&entry); });
  EXPECT_EQ(entry.Result, 1);
  EXPECT_STREQ(entry.Address, "0.0.0.0");
  SentRecords sent = LastSent();
  ASSERT_EQ(sent.net.size(), 1u);
  EXPECT_EQ(sent.net[0].UseStaticIp, 0);
  EXPECT_STREQ(sent.net[0].Addr, "");
  EXPECT_STREQ(sent.net[0].NetMask, "");
  EXPECT_STREQ(sent.net[0].Gateway, "");
  EXPECT_STREQ(sent.net[0].DNS, "");
}
