// What every serial-port page of the settings and batch sheets shares: its port's records, the
// page's record mapping table walked for data exchange, show, save and the controls'
// notifications, the local-address button with its pop-up of this computer's addresses, and the
// Advanced dialog. A disabled edit follows the rule of DisabledEdits.
#pragma once
#include <vector>

#include "classlib/classlib.h"
#include "framework/ip_helper.h"
#include "pages/DisabledEdits.h"
#include "pages/PortBindings.h"
#include "pages/RecordPage.h"
#include "zenta/records.h"

// Where a port page finds the records of its sheet.
struct PortRecords {
  zenta::SocketSetting* sockets = nullptr;  // the sheet's whole socket array
  zenta::PortSetting* ports = nullptr;
  int connectionsPerPort = 0;
  bool Valid() const { return sockets && ports && connectionsPerPort > 0; }
};

class CSerialPortPage : public CRecordPage {
  DECLARE_DYNAMIC(CSerialPortPage)

 public:
  CSerialPortPage(UINT templateId, int portIndex, zenta::PortTable table, zenta::PortDialog dialog,
                  zenta::PortPageButtons buttons, const zenta::LocalAddressMenu& menu);

  // Records -> values -> controls, then UpdateControlStates (nothing without a sheet).
  void ShowRecords() override;
  // Controls -> values with validation -> records (nothing when validation fails or without a sheet).
  void SaveRecords() override;

  // The rows the page walks, the dialog whose controls they name, and its buttons.
  zenta::PortTable Rows() const { return m_table; }
  zenta::PortDialog Dialog() const { return m_dialog; }
  zenta::PortPageButtons Buttons() const { return m_buttons; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The notifications of the page's controls: a row's refresh notification, the two buttons and
  // the local-address menu's commands; anything else goes to OnPageCommand, then to the base.
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;

  // A row's control sent the notification its row names: the control states follow the controls.
  virtual void OnRowChanged(const zenta::PortBinding& row) { UpdateControlStates(); }
  // The local-address button was clicked.
  virtual void OnLocalAddressButton() { LocalAddress(); }
  // A notification no row and no button of the page names; true when handled.
  virtual bool OnPageCommand(UINT id, UINT code) { return false; }

  // The records of the sheet that holds the page; Valid() is false without such a sheet.
  PortRecords FindRecords();

  // This dialog's control of a row's field (0 when the page has none).
  int ControlOf(zenta::Field field, int connection = 0) const;
  // The page's current value of a text row (empty when the page has none).
  CString TextValue(zenta::Field field, int connection = 0) const;
  int LocalIpButton() const { return m_buttons.localIp; }
  // The number of server rows (rows bound to a server address).
  int ServerCount() const;
  void EnableServerEdits(int server, BOOL enable);
  // The selection of a combo of this page, -1 without one.
  int SelectionOf(int comboId);
  void Enable(int id, BOOL enable);

  // Local-address button: one adapter goes straight into the first server's address; several are
  // offered in a pop-up menu owned by the host's window (or the sheet). `serverCheckBox`: the
  // first server's check box to tick (0: none).
  void LocalAddress(int serverCheckBox = 0);
  void LocalAddressMenu(UINT commandId);
  // Advanced button: the port's interval time-out and maximum frame length, written at once.
  void Advanced();

  CIpHelper m_adapters;

 private:
  int ControlOfRow(int row) const;
  bool IsEdit(int row) const;
  static zenta::EditCheck EditCheckOf(const zenta::PortBinding& row);
  void SetServer1Address(const char* text);

  zenta::PortTable m_table;
  zenta::PortDialog m_dialog;
  zenta::PortPageButtons m_buttons;
  zenta::LocalAddressMenu m_menu;
  std::vector<int> m_numbers;    // per row: selection, integer or tick
  std::vector<CString> m_texts;  // per row: item text or edit text
  zenta::DisabledEdits m_disabledEdits;
};
