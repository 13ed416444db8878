// QueryStatus through the export: the status sheet with its pages and its poll timer, operated by
// the UI driver against the simulated device.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "ModelCases.h"
#include "SheetFixture.h"
#include "resource.h"

using namespace plugintest;
namespace ui = uidriver;

namespace {

constexpr int kNetPage = 1, kFirstPortPage = 2;

struct StatusRecords {
  zenta::NetStatus net[1];
  zenta::SocketStatus sockets[24];
  zenta::PortStatus ports[4];
};

class StatusSheet : public SheetTest {
 protected:
  void RunQueryStatus(const std::function<void()>& script) { Run(script, [&] { plugin->QueryStatus(&entry); }); }

  StatusRecords Status() {
    StatusRecords s;
    EXPECT_EQ(SettingSim_GetStatus("DEV-1", s.net, 1, s.sockets, 24, s.ports, 4), 1);
    return s;
  }
  void SetStatus(const StatusRecords& s) {
    ASSERT_EQ(SettingSim_SetStatus("DEV-1", s.net, 1, s.sockets, 24, s.ports, 4), 1);
  }
};

HWND WaitForStatusSheet() { return ui::WaitForWindow("#32770", Lang("Parameter Status", "参数状态"), 15000); }


std::string Text(HWND sheet, int id) { return ui::GetText(ui::Control(ui::ActivePage(sheet), id)); }

}  // namespace

TEST_F(StatusSheet, PagesShowTheStatusRecords) {
  StatusRecords s = Status();
  zenta::SetText(s.net[0].Addr, "10.20.30.40");
  zenta::SetText(s.net[0].Gateway, "not an address");
  s.sockets[0].WorkMode = 1;
  s.sockets[0].UseSocket = 0;
  s.sockets[0].Connected = 1;
  zenta::SetText(s.sockets[0].ConnectedPeerAddr, "192.168.1.77");
  s.sockets[0].ConnectedPeerPort = 50123;
  s.sockets[1].Connected = 2;  // only 1 means connected
  zenta::SetText(s.sockets[1].ConnectedPeerAddr, "192.168.1.78");
  s.sockets[2].Connected = 0;
  s.ports[0].Baudrate = 11520;
  s.ports[0].WorkMode = 0;
  s.ports[0].FlowState = 7;
  s.ports[0].Parity = 2;
  s.ports[0].IntervalTimeout = 35;
  s.ports[0].MaxFrameLength = 512;
  s.ports[1].WorkMode = 3;
  s.ports[1].FlowState = 4;
  SetStatus(s);

  std::vector<std::string> tabs;
  std::string model, mac, version, name, address, gateway;
  std::string state[3], peer[3], peerPort[3];
  std::string baud, parity, interval, maxFrame;
  int workMode = -2, useVirtual = -2, serialMode = -2, flowState = -2, serialMode2 = -2, flowState2 = -2;
  RunQueryStatus([&] {
    HWND sheet = WaitForStatusSheet();
    tabs = ui::TabTitles(sheet);
    ui::Snapshot(sheet, "status-info");
    model = Text(sheet, IDC_QINFO_MODEL);
    mac = Text(sheet, IDC_QINFO_MAC);
    version = Text(sheet, IDC_QINFO_VERSION);
    name = Text(sheet, IDC_QINFO_NAME);
    ui::SelectPage(sheet, kNetPage);
    ui::Snapshot(sheet, "status-network");
    address = ui::IpAddressText(ui::Control(ui::ActivePage(sheet), IDC_QNET_ADDRESS));
    gateway = ui::IpAddressText(ui::Control(ui::ActivePage(sheet), IDC_QNET_GATEWAY));
    ui::SelectPage(sheet, kFirstPortPage);
    ui::Snapshot(sheet, "status-port1");
    HWND page = ui::ActivePage(sheet);
    workMode = ui::ComboSelection(ui::Control(page, IDC_QCOM_WORK_MODE));
    useVirtual = ui::CheckState(ui::Control(page, IDC_QCOM_USE_VIRTUAL_PORT));
    for (int c = 0; c < 3; ++c) {
      state[c] = ui::GetText(ui::Control(page, zenta_family_a::kStatusConnState[c]));
      peer[c] = ui::GetText(ui::Control(page, zenta_family_a::kStatusConnPeerAddr[c]));
      peerPort[c] = ui::GetText(ui::Control(page, zenta_family_a::kStatusConnPeerPort[c]));
    }
    baud = ui::ComboText(ui::Control(page, IDC_QCOM_BAUD));
    parity = std::to_string(ui::ComboSelection(ui::Control(page, IDC_QCOM_PARITY)));
    serialMode = ui::ComboSelection(ui::Control(page, IDC_QCOM_SERIAL_MODE));
    flowState = ui::ComboSelection(ui::Control(page, IDC_QCOM_FLOW_STATE));
    interval = ui::GetText(ui::Control(page, IDC_QCOM_INTERVAL));
    maxFrame = ui::GetText(ui::Control(page, IDC_QCOM_MAX_FRAME));
    ui::SelectPage(sheet, kFirstPortPage + 1);
    page = ui::ActivePage(sheet);
    serialMode2 = ui::ComboSelection(ui::Control(page, IDC_QCOM_SERIAL_MODE));
    flowState2 = ui::ComboSelection(ui::Control(page, IDC_QCOM_FLOW_STATE));
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(entry.Result, 77);  // the status never changes the host's result
  ASSERT_EQ(tabs.size(), 6u);
  EXPECT_EQ(tabs[2], Lang("Serial port 1 status", "串口1状态"));
  EXPECT_EQ(tabs[5], Lang("Serial port 4 status", "串口4状态"));
  EXPECT_EQ(model, "Zenta-AmbrelQx");
  EXPECT_EQ(mac, "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(version, "1.2.3.4");
  EXPECT_EQ(name, entry.Name);  // the host's name for the device, not the device's own
  EXPECT_EQ(address, "10.20.30.40");
  EXPECT_EQ(gateway, "0.0.0.0");
  EXPECT_EQ(workMode, 1);
  EXPECT_EQ(useVirtual, BST_CHECKED);
  EXPECT_EQ(state[0], Lang("Connected", "连接"));
  EXPECT_EQ(peer[0], "192.168.1.77");
  EXPECT_EQ(peerPort[0], "50123");
  for (int c : {1, 2}) {
    EXPECT_EQ(state[c], Lang("No Connection", "未连接")) << c;
    EXPECT_EQ(peer[c], "") << c;
    EXPECT_EQ(peerPort[c], "") << c;
  }
  EXPECT_EQ(baud, "115200");  // the first item that begins with "11520"
  EXPECT_EQ(parity, "2");
  EXPECT_EQ(serialMode, -1);
  EXPECT_EQ(flowState, -1);
  EXPECT_EQ(interval, "35");
  EXPECT_EQ(maxFrame, "512");
  EXPECT_EQ(serialMode2, 2);
  EXPECT_EQ(flowState2, 4);

  auto reads = LogOf(SettingSimCall_GetZentaStatus);
  ASSERT_FALSE(reads.empty());
  for (const auto& r : reads) {
    EXPECT_STREQ(r.Identifier, "DEV-1");
    EXPECT_EQ(r.TimeoutMs, 2500);
    EXPECT_EQ(r.NetCount, 1);
    EXPECT_EQ(r.SocketCount, 24);
    EXPECT_EQ(r.PortCount, 4);
  }
  EXPECT_EQ(LogOf(SettingSimCall_GetDeviceInfo).at(0).TimeoutMs, 500);
  EXPECT_TRUE(LogOf(SettingSimCall_SetZentaSetting).empty());
}

// Every six-connection model: port 3's page (CorvelQx's and ElvrenQx's last port, they have
// fewer) shows that port's own six connections and line, where every port's records differ from
// every other's: a connected peer per row but for row 5, and its own work mode, use flag and
// interval time-out.
TEST_F(StatusSheet, APortPageShowsItsOwnPortsSixConnections) {
  constexpr int kRows = zenta_family_a::kServersPerPort;
  for (const ModelCase& m : kAllModels) {
    if (m.connections != kRows) continue;
    SCOPED_TRACE(m.dll);
    UseModel(m.dll, m.ports, m.connections);
    const int port = m.ports < 3 ? m.ports - 1 : 2;
    std::vector<zenta::NetStatus> net(1);
    std::vector<zenta::SocketStatus> sockets(static_cast<size_t>(m.Sockets()));
    std::vector<zenta::PortStatus> ports(static_cast<size_t>(m.ports));
    ASSERT_EQ(SettingSim_GetStatus("DEV-1", net.data(), 1, sockets.data(), m.Sockets(), ports.data(), m.ports), 1);
    for (int p = 0; p < m.ports; ++p) {
      for (int c = 0; c < kRows; ++c) {
        zenta::SocketStatus& k = sockets[static_cast<size_t>(p * kRows + c)];
        k.Connected = c == 4 && p == port ? 0 : 1;
        zenta::SetText(k.ConnectedPeerAddr, ("10.0." + std::to_string(p) + "." + std::to_string(c + 1)).c_str());
        k.ConnectedPeerPort = 1000 * (p + 1) + c;
      }
      sockets[static_cast<size_t>(p * kRows)].WorkMode = p == port ? 1 : 0;
      sockets[static_cast<size_t>(p * kRows)].UseSocket = p == port ? 0 : 1;
      ports[static_cast<size_t>(p)].IntervalTimeout = 100 + p;
    }
    ASSERT_EQ(SettingSim_SetStatus("DEV-1", net.data(), 1, sockets.data(), m.Sockets(), ports.data(), m.ports), 1);
    std::vector<std::string> state, peer, peerPort;
    std::string interval, tab;
    int workMode = -2, useVirtual = -2;
    RunQueryStatus([&] {
      HWND sheet = WaitForStatusSheet();
      tab = ui::TabTitles(sheet).at(static_cast<size_t>(kFirstPortPage + port));
      ui::SelectPage(sheet, kFirstPortPage + port);
      HWND page = ui::ActivePage(sheet);
      for (int c = 0; c < kRows; ++c) {
        state.push_back(ui::GetText(ui::Control(page, zenta_family_a::kStatusConnState[c])));
        peer.push_back(ui::GetText(ui::Control(page, zenta_family_a::kStatusConnPeerAddr[c])));
        peerPort.push_back(ui::GetText(ui::Control(page, zenta_family_a::kStatusConnPeerPort[c])));
      }
      workMode = ui::ComboSelection(ui::Control(page, IDC_QCOM_WORK_MODE));
      useVirtual = ui::CheckState(ui::Control(page, IDC_QCOM_USE_VIRTUAL_PORT));
      interval = ui::GetText(ui::Control(page, IDC_QCOM_INTERVAL));
      ui::PressSheetButton(sheet, PSBTN_CANCEL);
    });
    const std::string number = std::to_string(port + 1);
    EXPECT_EQ(tab, Lang(("Serial port " + number + " status").c_str(), ("串口" + number + "状态").c_str()));
    ASSERT_EQ(state.size(), static_cast<size_t>(kRows));
    for (int c = 0; c < kRows; ++c) {
      SCOPED_TRACE(c + 1);
      if (c == 4) {
        EXPECT_EQ(state[c], Lang("No Connection", "未连接"));
        EXPECT_EQ(peer[c], "");
        EXPECT_EQ(peerPort[c], "");
        continue;
      }
      EXPECT_EQ(state[c], Lang("Connected", "连接"));
      EXPECT_EQ(peer[c], "10.0." + std::to_string(port) + "." + std::to_string(c + 1));
      EXPECT_EQ(peerPort[c], std::to_string(1000 * (port + 1) + c));
    }
    EXPECT_EQ(workMode, 1);
    EXPECT_EQ(useVirtual, BST_CHECKED);
    EXPECT_EQ(interval, std::to_string(100 + port));
    TearDown();
  }
}

// A poll bringing a value the list lacks shows its number with no item selected, though the
// previous poll's value was listed (a reload starts the lists without a selection).
TEST_F(StatusSheet, AnUnlistedValueAfterAListedOneSelectsNoItem) {
  struct Row { int control; int32_t zenta::PortStatus::*field; int listed, unlisted; };
  const Row rows[] = {
      {IDC_QCOM_BAUD, &zenta::PortStatus::Baudrate, 9600, 12345},
      {IDC_QCOM_DATA_BITS, &zenta::PortStatus::Databit, 8, 9},
      {IDC_QCOM_STOP_BITS, &zenta::PortStatus::Stopbit, 1, 3},
  };
  StatusRecords s = Status();
  for (const Row& r : rows) s.ports[0].*r.field = r.listed;
  SetStatus(s);
  std::vector<int> before, after;
  std::vector<std::string> textAfter;
  RunQueryStatus([&] {
    HWND sheet = WaitForStatusSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    HWND page = ui::ActivePage(sheet);
    for (const Row& r : rows) before.push_back(ui::ComboSelection(ui::Control(page, r.control)));
    for (const Row& r : rows) s.ports[0].*r.field = r.unlisted;
    SetStatus(s);
    WaitForStatusPolls(2);  // the first may have read before the change
    ui::Sync(sheet);
    for (const Row& r : rows) {
      after.push_back(ui::ComboSelection(ui::Control(page, r.control)));
      textAfter.push_back(ui::ComboText(ui::Control(page, r.control)));
    }
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  ASSERT_EQ(before.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].control);
    EXPECT_GE(before[i], 0);
    EXPECT_EQ(after[i], -1);
    EXPECT_EQ(textAfter[i], std::to_string(rows[i].unlisted));
  }
}

// A failing poll keeps what the pages show; the next good one refreshes them, and a page opened
// for the first time shows the last good poll (the simulated library fills the buffers of a poll
// it fails).
TEST_F(StatusSheet, FailedPollsKeepThePagesAndGoodPollsRefreshThem) {
  std::string afterFailure, afterRecovery, latePage, lateAfterTick;
  RunQueryStatus([&] {
    HWND sheet = WaitForStatusSheet();
    ui::SelectPage(sheet, kFirstPortPage);
    HWND interval = ui::Control(ui::ActivePage(sheet), IDC_QCOM_INTERVAL);
    StatusRecords s = Status();
    SettingSim_FailAlways(SettingSimCall_GetZentaStatus, 1);
    s.ports[0].IntervalTimeout = 44;
    s.ports[2].IntervalTimeout = 66;
    SetStatus(s);
    WaitForStatusPolls(2);
    ui::Sync(sheet);
    afterFailure = ui::GetText(interval);
    SettingSim_FailAlways(SettingSimCall_GetZentaStatus, 0);
    WaitForStatusPolls(1);
    ui::Sync(sheet);
    afterRecovery = ui::GetText(interval);
    // A page never opened yet: it shows the last good poll, whatever the failed ones wrote.
    SettingSim_FailAlways(SettingSimCall_GetZentaStatus, 1);
    s.ports[2].IntervalTimeout = 77;
    SetStatus(s);
    WaitForStatusPolls(2);
    ui::SelectPage(sheet, kFirstPortPage + 2);
    latePage = Text(sheet, IDC_QCOM_INTERVAL);
    SettingSim_FailAlways(SettingSimCall_GetZentaStatus, 0);
    WaitForStatusPolls(1);
    ui::Sync(sheet);
    lateAfterTick = Text(sheet, IDC_QCOM_INTERVAL);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  EXPECT_EQ(afterFailure, "20");
  EXPECT_EQ(afterRecovery, "44");
  EXPECT_EQ(latePage, "66");
  EXPECT_EQ(lateAfterTick, "77");
  EXPECT_EQ(entry.Result, 77);
}

// The export's first read gets the host's entry; every poll gets the identifier followed by 44
// zero bytes in the entry's place, whatever the host's entry holds beside it.
TEST_F(StatusSheet, PollsPassTheIdentifierAndZeroBytes) {
  zenta::SetText(entry.Address, "10.9.8.7");
  zenta::SetText(entry.Name, "Hall A");
  const zenta::DeviceEntry hostEntry = entry;
  RunQueryStatus([&] {
    HWND sheet = WaitForStatusSheet();
    WaitForStatusPolls(2);
    ui::PressSheetButton(sheet, PSBTN_OK);
  });
  zenta::DeviceEntry first = EntryOfStatusRead(1);
  EXPECT_EQ(0, memcmp(&first, &hostEntry, sizeof(first)));
  for (int use = 2; use <= 3; ++use) ExpectPollEntryHoldsOnly(use, "DEV-1");
}

namespace {

// The sheet whose destruction PollTimerAtDestroy watches, and whether its poll timer (id 1) still
// ran when its own WM_DESTROY handling had returned.
HWND g_watchedSheet = nullptr;
int g_timerAliveAtDestroy = -1;

LRESULT CALLBACK PollTimerAtDestroy(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_DESTROY && message->hwnd == g_watchedSheet && g_watchedSheet)
    g_timerAliveAtDestroy = KillTimer(message->hwnd, 1) ? 1 : 0;  // fails for a timer already stopped
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// The sheet stops its poll timer itself as it is destroyed (the window's end would stop a
// forgotten one only later), and no poll runs in the host's message loop after the export.
TEST_F(StatusSheet, NoPollAfterTheExportReturned) {
  g_watchedSheet = nullptr;
  g_timerAliveAtDestroy = -1;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, PollTimerAtDestroy, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  RunQueryStatus([&] {
    HWND sheet = WaitForStatusSheet();
    g_watchedSheet = sheet;
    WaitForStatusPolls(1);
    ui::PressSheetButton(sheet, PSBTN_CANCEL);
  });
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(g_timerAliveAtDestroy, 0) << "-1: the sheet's WM_DESTROY was not seen";
  const int polls = SettingSim_UseCount(SettingSimCall_GetZentaStatus);
  for (int i = 0; i < 80; ++i) {  // 1.2 s of the host's message loop
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(15);
  }
  EXPECT_EQ(SettingSim_UseCount(SettingSimCall_GetZentaStatus), polls);
}

TEST_F(StatusSheet, AFailedFirstReadGivesMinusOneWithoutASheet) {
  for (SettingSimCall call : {SettingSimCall_GetZentaStatus, SettingSimCall_GetDeviceInfo}) {
    SettingSim_FailOn(call, SettingSim_UseCount(call) + 1);
    entry = MakeEntry("DEV-1");
    plugin->QueryStatus(&entry);
    EXPECT_EQ(entry.Result, -1) << SettingSim_CallName(call);
  }
}
