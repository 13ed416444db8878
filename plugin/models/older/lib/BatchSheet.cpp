/*
 * Fills the connection and serial records with fixed starting values; a null record is skipped,
 * and fields not assigned here keep their contents.
 */
#include "BatchSheet.h"

namespace older {

IMPLEMENT_DYNAMIC(CBatchSheet, CRecordSheet)

void CBatchSheet::SetBatchPresets() {
  if (zenta::SocketSetting* s = Socket()) {
    s->UseSocket = 0;
    s->LocalPort = 8000;
    s->PeerPort = 8000;
    s->WorkMode = 0;
  }
  if (zenta::PortSetting* p = Port()) {
    p->FlowCtrl = 0;
    p->Reserved32 = 0;
    p->IntervalTimeout = 20;
    p->MaxFrameLength = 1000;
    p->Parity = 0;
    p->Stopbit = 1;
  }
}

}  // namespace older
