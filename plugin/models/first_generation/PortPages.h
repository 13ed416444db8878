// The serial-port pages of the first-generation settings and batch sheets: one connection per
// port with four work modes ("Tcp Client", "Tcp Server", "UDP_Appointed", "UDP_Normal"). The GPRS
// model offers only "Tcp Client", stores the device's other work modes as "UDP_Appointed" and
// keeps the server controls as its templates start them.
#pragma once
#include "pages/SerialPortPage.h"

class CFirstGenerationPortPage : public CSerialPortPage {
  DECLARE_DYNAMIC(CFirstGenerationPortPage)

 public:
  // The server controls follow the work mode (not in "Tcp Server" and "UDP_Normal"), the use box
  // too (not in the UDP modes; GPRS: only in "Tcp Client"), flow control the serial mode.
  void UpdateControlStates() override;

 protected:
  CFirstGenerationPortPage(UINT templateId, int portIndex, bool fullPage, zenta::PortDialog dialog);

 private:
  const bool m_gprs;
};

// Every serial parameter of one port (dialog 196).
class CSettingCOM1 : public CFirstGenerationPortPage {
  DECLARE_DYNAMIC(CSettingCOM1)

 public:
  explicit CSettingCOM1(int portIndex = 0);
};

// The reduced port page (dialog 18012): saving fixes the line to 9600/8/none/1 and the use flag to 0.
class CSettingCOM2 : public CFirstGenerationPortPage {
  DECLARE_DYNAMIC(CSettingCOM2)

 public:
  explicit CSettingCOM2(int portIndex = 0);
};

// Every serial parameter of one port on the batch records (dialog 198); the baud rate may be typed.
class CBatchCOM1 : public CFirstGenerationPortPage {
  DECLARE_DYNAMIC(CBatchCOM1)

 public:
  explicit CBatchCOM1(int portIndex = 0);
};

// The reduced batch port page (dialog 18013).
class CBatchCOM2 : public CFirstGenerationPortPage {
  DECLARE_DYNAMIC(CBatchCOM2)

 public:
  explicit CBatchCOM2(int portIndex = 0);
};
