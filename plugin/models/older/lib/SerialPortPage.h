// The serial-port page of the older lineage (setting and batch sheets, full and reduced): one
// connection (work mode, device port, server, server port, use box) and one serial port (line
// parameters, serial mode, flow control), with the lineage's rules:
//   work-mode rule  the server controls and the local-address button are enabled unless the mode
//                   has no server (by index: 1 "Tcp Server", 3 "UDP_Normal"); the use box unless
//                   the mode is a UDP one (2, 3). A plug-in may decide by the mode's text instead.
//   flow rule       the flow list is enabled exactly while the serial mode is RS-232.
//   local address   this computer's addresses, listed in a pop-up menu in listed order.
//   Advanced        interval time-out and maximum frame length, straight into the sheet's record.
// The page's controls are its rows (SerialRow): a page without line rows (baud rate ...) fixes
// the line on saving (9600 8 none 1, use 0). A list without a selection, and an empty text, keep
// the record's value on saving; a failed data exchange leaves the records untouched. A disabled
// edit follows the rule of zenta::DisabledEdits. The server text shows at most what its field holds.
#pragma once
#include <vector>

#include "OlderPage.h"
#include "classlib/classlib.h"
#include "framework/vu_ip_address_ctrl.h"
#include "pages/DisabledEdits.h"
#include "pages/PortBindings.h"

namespace older {

// The part a control plays on a serial-port page.
enum class Role {
  WorkMode,       // work-mode list: its selection index is the work mode
  Server,         // server edit: a text (an address or a domain name)
  ServerAddress,  // server as an IP address control
  ServerPort,     // server-port edit
  DevicePort,     // device-port edit
  UseBox,         // use check box: ticked means UseSocket 0
  Baud,           // baud-rate list: the leading number of its text
  DataBits,       // data-bits list: the leading number of its text
  Parity,         // parity list, by the parity table
  StopBits,       // stop-bits list: the leading number of its text
  SerialMode,     // serial-mode list: index + 1 is the serial mode
  Flow,           // flow list: its selection index is the flow control
  LocalIp,        // local-address button
  Advanced,       // Advanced button
};

// The notification of a control that the page acts on.
enum class Event { None, Clicked, SelChange, KillFocus };

// One control of a page's template, in data-exchange order (the order the checks run in): its
// role, its id, the notification the page acts on and, for the port edits, the range; for the
// server text, max is the characters the edit takes.
struct SerialRow {
  Role role;
  int control;
  Event event;
  int min;
  int max;
};

struct SerialRows {
  const SerialRow* rows;
  int count;
};

template <int N>
constexpr SerialRows RowsOf(const SerialRow (&rows)[N]) {
  return {rows, N};
}

// How the flow list shows a record's value: select 0 to 2 and leave another value's selection as
// the list shows it (the user's choice included), or show every value other than 0 and 1 as the
// last item.
enum class FlowShow { LeaveOutside, ClampToLast };

struct SerialPageOptions {
  zenta::LocalAddressMenu menu;      // this computer's addresses: the j-th listed is command first + j - 1
  FlowShow flowShow;
  bool checkOnLoad;                  // the first showing also runs the checks once (the full setting page)
};

class COlderSerialPage : public COlderPropertyPage {
  DECLARE_DYNAMIC(COlderSerialPage)

 public:
  // The record's server field: 64 bytes with the terminating NUL.
  static constexpr int kServerFieldChars = 63;

  COlderSerialPage(UINT templateId, SerialRows rows, const SerialPageOptions& options);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // 0 reloads the controls from the records, 1 stores them; other indexes nothing.
  void OnSheetButton(int index) override;

  // The members the controls exchange (lists by selection index, -1 none).
  int m_workMode = -1;
  CString m_server;
  int m_serverPort = 0;
  int m_devicePort = 0;
  int m_useTick = 0;
  CString m_baud;
  CString m_dataBits;
  int m_parity = -1;
  CString m_stopBits;
  int m_serialMode = -1;
  int m_flow = -1;

  // The addresses the last local-address menu listed, in listed order (command first + j - 1).
  const std::vector<CString>& ListedAddresses() const { return m_listed; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The control of a role on this page (0: the page has none).
  int ControlOf(Role role) const;
  bool Has(Role role) const { return ControlOf(role) != 0; }
  bool IsEnabled(int id) const;

  // The work-mode rule; a plug-in that decides by the mode's text overrides these.
  virtual bool ServerEnabledFor(int workModeIndex) const { return workModeIndex != 1 && workModeIndex != 3; }
  virtual bool UseBoxEnabledFor(int workModeIndex) const { return workModeIndex != 2 && workModeIndex != 3; }
  // The text of the work-mode list's selected item ("" with none).
  CString WorkModeText() const;

  // Records to members and controls; false without a record sheet.
  bool Show();
  // Controls to members to records; false when there is no record sheet or a check failed.
  bool Save();

  void ApplyWorkModeRule();
  void ApplyFlowRule();

  void OnWorkModeSelChange();
  void OnSerialModeSelChange();
  void OnLocalIp();
  void OnLocalIpMenu(UINT commandId);
  void OnAdvanced();
  // EN_KILLFOCUS of the server edit; the plug-in's check of the server text.
  virtual void OnServerKillFocus() {}

  // The one connection's and the one port's records of the page's sheet, and the number of
  // devices of a batch sheet (-1 on a settings sheet).
  struct PageRecords {
    zenta::SocketSetting* socket = nullptr;
    zenta::PortSetting* port = nullptr;
    int batchDevices = -1;
    bool Valid() const { return socket && port; }
  };
  PageRecords SheetPorts() const;
  void Enable(int id, BOOL enable);
  void SetServerText(const char* text);
  int Selection(int comboId) const;

  SerialRows m_rows;
  SerialPageOptions m_options;
  zenta::DisabledEdits m_disabledEdits;
  CVuIPAddressCtrl m_serverAddress;  // a page with a ServerAddress row
  std::vector<CString> m_listed;

 private:
  // The menu commands, and the notifications the page's rows name.
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  void OnRowEvent(Role role);
  void ExchangeRow(CDataExchange* dx, const SerialRow& row);
  // After a save exchange: whether the record takes the value of the page's edit of `edit`.
  bool Takes(Role edit) const;
  CString ServerAddressText() const;
};

}  // namespace older
