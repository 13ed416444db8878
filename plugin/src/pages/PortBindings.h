// A serial-port page's mapping between its controls and its port's records, declared once per
// page as a table that the page base walks for data exchange, show and save, and for its
// controls' notifications. One table serves the settings and the batch variant of a page: each
// row names the control on both dialogs.
#pragma once

namespace zenta {

// How a row's value moves between control and record.
enum class Exchange {
  ItemText,      // combo text <-> number at the start of the text (an empty text keeps the record)
  Selection,     // combo selection index <-> value (no selection keeps the record)
  SerialMode,    // combo selection index + 1 <-> serial mode (no selection keeps the record)
  GprsWorkMode,  // shown 0 for work mode 0 else 1; stored 0 for the first item, else 2
  Integer,       // edit with an integer, checked to min..max
  Text,          // edit with a text of at most `max` characters, stored cut to its field
  UseTick,       // check box: ticked <-> UseSocket 0
  Fixed,         // no control: saving stores `min`
};

// The record field of a row: port fields live in the port's PortSetting, socket fields in the
// port's SocketSetting of the row's connection.
enum class Field {
  Baudrate, Databit, Parity, Stopbit, FlowCtrl, SerialMode,  // PortSetting
  WorkMode, LocalPort, PeerAddr, PeerPort, UseSocket,        // SocketSetting
};

// The notification of a row's control after which the page's control states follow the
// controls again (UpdateControlStates).
enum class Refresh {
  Never,
  OnSelChange,  // combo: CBN_SELCHANGE
  OnClick,      // check box: BN_CLICKED
};

enum class PortDialog { Settings, Batch };

struct PortBinding {
  int settingsControl;  // control on the settings dialog (0: the row is not on that page)
  int batchControl;     // control on the batch dialog
  Exchange exchange;
  Field field;
  int connection;  // socket fields: the connection of the port (0 holds the port-wide values)
  int min, max;    // Integer: the range; Text: max = characters; Fixed: min = the stored value
  Refresh refresh = Refresh::Never;
};

struct PortTable {
  const PortBinding* rows;
  int count;
};

template <int N>
constexpr PortTable TableOf(const PortBinding (&rows)[N]) {
  return {rows, N};
}

constexpr int kMaxPortNumber = 65535;
// The longest server address a 64-byte record field holds with its terminating NUL.
constexpr int kServerAddressChars = 63;

// The buttons of a port page (0: the dialog has none).
struct PortPageButtons {
  int localIp;   // this computer's address into server 1
  int advanced;  // the port's interval time-out and maximum frame length
};

// The local-address pop-up menu of this computer's addresses.
struct LocalAddressMenu {
  unsigned menuId;        // menu resource, first pop-up
  unsigned firstCommand;  // item i has command firstCommand + i
  int items;              // at most this many addresses are offered
};

}  // namespace zenta
