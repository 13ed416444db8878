// ElvrenQw's serial-port pages of the settings and batch sheets: one port whose data travel over
// four connections. The port-wide socket values (work mode, device port, use flag) live in the
// port's first connection record, server k in connection record k - 1, the line in the port's
// PortSetting; two work modes, no per-server check boxes.
#pragma once
#include "pages/SerialPortPage.h"

// Servers and the local-address button follow the work mode ("Tcp Server" has none), flow control
// the serial mode (RS-232 only); the use box is always enabled.
class CFourConnectionPortPage : public CSerialPortPage {
  DECLARE_DYNAMIC(CFourConnectionPortPage)

 public:
  void UpdateControlStates() override;

 protected:
  CFourConnectionPortPage(UINT templateId, int portIndex, zenta::PortTable table, zenta::PortDialog dialog);
};

// Every serial parameter of the port and its four servers (dialog 196).
class CSettingCOM1 : public CFourConnectionPortPage {
  DECLARE_DYNAMIC(CSettingCOM1)

 public:
  explicit CSettingCOM1(int portIndex = 0);
};

// The reduced page (dialog 18012): saving fixes the line to 9600/8/none/1 and the use flag to 0.
class CSettingCOM2 : public CFourConnectionPortPage {
  DECLARE_DYNAMIC(CSettingCOM2)

 public:
  explicit CSettingCOM2(int portIndex = 0);
};

// Every serial parameter on the batch records (dialog 198); the baud rate may be typed.
class CBatchCOM1 : public CFourConnectionPortPage {
  DECLARE_DYNAMIC(CBatchCOM1)

 public:
  explicit CBatchCOM1(int portIndex = 0);
};

// The reduced batch page (dialog 18013), whose servers 3 and 4 have port edits of their own numbers.
class CBatchCOM2 : public CFourConnectionPortPage {
  DECLARE_DYNAMIC(CBatchCOM2)

 public:
  explicit CBatchCOM2(int portIndex = 0);
};
