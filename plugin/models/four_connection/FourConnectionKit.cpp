// The four-connection lineage (ElvrenQw): the family B pages, its own serial-port pages and its
// status page, which shows the one port's four connections on each of its status pages.
#include "PortPages.h"
#include "family/FamilyKit.h"
#include "resource.h"
#include "pages/PortStatusPage.h"

namespace zenta {

namespace {
namespace four = zenta_family_b::four_connection;

// The status port page (18011): four connection rows, no device-port field; each page shows its
// own PortStatus record and the connections of the one port.
constexpr PortStatusLayout kStatusPage{
    IDD_QUERY_COM, IDS_PORT_STATUS_TITLE, IDS_CONNECTED, IDS_NOT_CONNECTED,
    IDC_QCOM_WORK_MODE, IDC_QCOM_USE_VIRTUAL_PORT, IDC_QCOM_BAUD, IDC_QCOM_DATA_BITS, IDC_QCOM_STOP_BITS,
    IDC_QCOM_PARITY, IDC_QCOM_SERIAL_MODE, IDC_QCOM_FLOW_CTRL, IDC_QCOM_FLOW_STATE, IDC_QCOM_INTERVAL,
    IDC_QCOM_MAX_FRAME, 0,
    four::kStatusConnState, four::kStatusConnPeerAddr, four::kStatusConnPeerPort,
    four::kServersPerPort, false, true};

// The status page of ElvrenQw's sheet, by the name its dialog goes with.
class CQueryCOM : public CPortStatusPage {
 public:
  explicit CQueryCOM(int portIndex = 0) : CPortStatusPage(kStatusPage, portIndex) {}
};

class FourConnectionKit : public FamilyKit {
 public:
  std::unique_ptr<CRecordPage> PortPage(SheetKind sheet, int port) const override {
    return PortPageOf<CSettingCOM1, CSettingCOM2, CBatchCOM1, CBatchCOM2>(
        sheet, port, [](int p) { return std::make_unique<CQueryCOM>(p); });
  }
};
}  // namespace

const LineageKit& ThisLineage() {
  static const FourConnectionKit kit;
  return kit;
}

}  // namespace zenta
