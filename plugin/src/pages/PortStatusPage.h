// The status page of one serial port, for every lineage: the work mode, the use flag and the
// state and peer of each connection row of its dialog, the device port where the dialog shows
// it, and the line parameters. The controls come from the lineage as a layout; the port's
// connections are found in the status records with the model's stride.
#pragma once
#include <vector>

#include "classlib/classlib.h"
#include "pages/RecordPage.h"

namespace zenta {

struct PortStatusLayout {
  UINT templateId;
  UINT titleString;  // "%d" = port + 1
  UINT connectedString, notConnectedString;
  int workMode, useBox, baud, dataBits, stopBits, parity, serialMode, flow, flowState, interval, maxFrame;
  int devicePort;  // 0 where the dialog has none
  // Connection rows of the dialog: state, peer address and peer port edits.
  const int* connectionState;
  const int* connectionPeerAddr;
  const int* connectionPeerPort;
  int connectionRows;
  // Work mode shown as the first item for 0 and the second for every other value.
  bool clientOrOtherWorkMode;
  // Every page shows the connections of the device's first port, whatever its own port index
  // (more status pages than the device has ports).
  bool connectionsOfFirstPort = false;
};

}  // namespace zenta

class CPortStatusPage : public CRecordPage {
  DECLARE_DYNAMIC(CPortStatusPage)

 public:
  CPortStatusPage(const zenta::PortStatusLayout& layout, int portIndex);
  void ShowRecords() override;

  int m_workMode = -1;
  int m_useVirtualPort = 0;
  std::vector<CString> m_state;
  std::vector<CString> m_peerAddress;
  std::vector<CString> m_peerPort;
  CString m_devicePort;
  CString m_baud;
  CString m_dataBits;
  CString m_stopBits;
  int m_parity = -1;
  int m_serialMode = -1;
  int m_flow = -1;
  int m_flowState = -1;
  CString m_interval;
  CString m_maxFrame;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  const zenta::PortStatusLayout& m_layout;
};
