// The serial-port pages of the second-generation settings and batch sheets: six servers per port,
// two work modes, and on the full settings page of the four-, eight- and sixteen-port models a
// check box per server (a server whose address is "0.0.0.0" is not in use).
#pragma once
#include "pages/SerialPortPage.h"

// Servers and the local-address button follow the work mode ("Tcp Server" has none), flow control
// the serial mode (RS-232 only).
class CSecondGenerationPortPage : public CSerialPortPage {
  DECLARE_DYNAMIC(CSecondGenerationPortPage)

 public:
  CSecondGenerationPortPage(UINT templateId, int portIndex, zenta::PortTable table, zenta::PortDialog dialog);
  void UpdateControlStates() override;

 protected:
  bool ServerModeSelected() { return SelectionOf(ControlOf(zenta::Field::WorkMode)) == 1; }
  void EnableFlowControl() {
    Enable(ControlOf(zenta::Field::FlowCtrl), SelectionOf(ControlOf(zenta::Field::SerialMode)) == 0);
  }
};

// Every serial parameter of one port (dialog 196). With the model's server check boxes a server
// whose address is "0.0.0.0" is shown unused; the one- and two-port models have no boxes and
// their server edits follow the work mode alone.
class CSettingCOM1 : public CSecondGenerationPortPage {
  DECLARE_DYNAMIC(CSettingCOM1)

 public:
  explicit CSettingCOM1(int portIndex = 0);
  void UpdateControlStates() override;

 protected:
  const bool m_serverBoxes;
  void OnRowChanged(const zenta::PortBinding& row) override;
  void OnLocalAddressButton() override;
  // The server check boxes.
  bool OnPageCommand(UINT id, UINT code) override;
};

// The reduced port page (dialog 18012): line parameters are fixed to 9600/8/none/1 on saving.
class CSettingCOM2 : public CSecondGenerationPortPage {
  DECLARE_DYNAMIC(CSettingCOM2)

 public:
  explicit CSettingCOM2(int portIndex = 0);
};

// Every serial parameter of one port on the batch records (dialog 198); the baud rate may be typed.
class CBatchCOM1 : public CSecondGenerationPortPage {
  DECLARE_DYNAMIC(CBatchCOM1)

 public:
  explicit CBatchCOM1(int portIndex = 0);
};

// The reduced batch port page (dialog 18013).
class CBatchCOM2 : public CSecondGenerationPortPage {
  DECLARE_DYNAMIC(CBatchCOM2)

 public:
  explicit CBatchCOM2(int portIndex = 0);
};
