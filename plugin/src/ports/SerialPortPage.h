// What every serial-port page shares: its port's records, the six servers described as data, the
// local-address button with its pop-up of this computer's addresses, and the Advanced dialog.
#pragma once
#include "classlib/classlib.h"
#include "framework/ip_helper.h"
#include "ports/RecordPage.h"
#include "ports/AdvanceSetting.h"
#include "zenta/records.h"

// Control ids of one server row of a port page.
struct ServerControls {
  int addressEdit;
  int portEdit;
  int checkBox;  // 0 where the page has none
};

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
  static constexpr int kServers = 6;

  CSerialPortPage(UINT templateId, int portIndex, const ServerControls (&servers)[kServers]);

  // The values a port page edits; each page binds those its dialog has.
  CString m_baud;
  int m_serialMode = 0;
  int m_workMode = 0;
  CString m_dataBits;
  int m_flow = 0;
  int m_parity = 0;
  int m_devicePort = 0;
  CString m_stopBits;
  int m_useVirtualPort = 0;

 protected:
  // The full pages: every serial parameter from and to the records, then the controls.
  void ShowAllRecords();
  void SaveAllRecords();
  // The reduced pages: work mode, device port, servers, serial mode and flow control; saving fixes
  // the line to 9600/8/none/1 and the use flag to 0.
  void ShowReducedRecords();
  void SaveReducedRecords();

  // The records of the sheet that holds the page; Valid() is false without such a sheet.
  virtual PortRecords FindRecords() = 0;

  zenta::SocketSetting& PortSocket(const PortRecords& r) { return r.sockets[m_nPortIndex * r.connectionsPerPort]; }
  zenta::SocketSetting& ServerSocket(const PortRecords& r, int server) {
    return r.sockets[m_nPortIndex * r.connectionsPerPort + server];
  }
  zenta::PortSetting& Port(const PortRecords& r) { return r.ports[m_nPortIndex]; }

  // Server texts and ports to and from the records (servers 0 to 5).
  void LoadServers(const PortRecords& r);
  void StoreServers(const PortRecords& r);
  // Binds the six servers: each address (at most 64 characters) before its port (0 to 65535).
  void ExchangeServers(CDataExchange* dx);
  void EnableServerEdits(int server, BOOL enable);

  // Local-address button: one adapter goes straight into server 1; several are offered in a
  // pop-up menu owned by the host's window (or the sheet). `serverCheckBox`: tick server 1's box
  // (pages with boxes).
  void LocalAddress(bool serverCheckBox);
  void LocalAddressMenu(UINT commandId);
  // Advanced button: the port's interval time-out and maximum frame length, written at once.
  void Advanced();

  // Combo values: a list without a selection, or an empty text, keeps the record's value.
  static int IndexOr(int index, int keep) { return index >= 0 ? index : keep; }
  static int NumberOr(const CString& text, int keep);

  const ServerControls (&m_serverControls)[kServers];
  CString m_serverAddress[kServers];
  int m_serverPort[kServers] = {};
  CIpHelper m_adapters;
  CAdvanceSetting m_advanced;

 private:
  void SetServer1Address(const char* text);
  void ClearComboSelections();
  HWND MenuOwner();
};
