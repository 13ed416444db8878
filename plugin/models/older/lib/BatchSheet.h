// The batch sheets of the lineage: one network record per device, one connection and one serial
// record that every device receives, and the number of devices.
#pragma once
#include "OlderPage.h"

namespace older {

class CBatchSheet : public CRecordSheet {
  DECLARE_DYNAMIC(CBatchSheet)

 public:
  CBatchSheet(const char* caption, CWnd* parent, UINT selectPage) : CRecordSheet(caption, parent, selectPage) {}

  int m_deviceCount = 0;
  int BatchDevices() const override { return m_deviceCount; }

  // The batch's starting values (no device is read): Tcp Client on ports 8000, use box ticked,
  // no flow control, 20 ms, 1000 bytes, no parity, one stop bit; baud rate, data bits and serial
  // mode stay 0, the network records zero.
  void SetBatchPresets();
};

}  // namespace older
