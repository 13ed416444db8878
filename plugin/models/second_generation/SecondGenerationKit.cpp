// The second-generation lineage (AmbrelQx, DastorQx, BirkanQx, CorvelQx, ElvrenQx): the family A
// pages, and its own serial-port pages for every sheet.
#include "PortPages.h"
#include "family/FamilyKit.h"
#include "resource.h"
#include "pages/PortStatusPage.h"

namespace zenta {

namespace {
// The status port page (18011): six connection rows, no device-port field.
constexpr PortStatusLayout kStatusPage{
    IDD_QUERY_COM, IDS_PORT_STATUS_TITLE, IDS_CONNECTED, IDS_NOT_CONNECTED,
    IDC_QCOM_WORK_MODE, IDC_QCOM_USE_VIRTUAL_PORT, IDC_QCOM_BAUD, IDC_QCOM_DATA_BITS, IDC_QCOM_STOP_BITS,
    IDC_QCOM_PARITY, IDC_QCOM_SERIAL_MODE, IDC_QCOM_FLOW_CTRL, IDC_QCOM_FLOW_STATE, IDC_QCOM_INTERVAL,
    IDC_QCOM_MAX_FRAME, 0,
    zenta_family_a::kStatusConnState, zenta_family_a::kStatusConnPeerAddr, zenta_family_a::kStatusConnPeerPort,
    zenta_family_a::kServersPerPort, false};

class SecondGenerationKit : public FamilyKit {
 public:
  std::unique_ptr<CRecordPage> PortPage(SheetKind sheet, int port) const override {
    return PortPageOf<CSettingCOM1, CSettingCOM2, CBatchCOM1, CBatchCOM2>(
        sheet, port, [](int p) { return std::make_unique<CPortStatusPage>(kStatusPage, p); });
  }
};
}  // namespace

const LineageKit& ThisLineage() {
  static const SecondGenerationKit kit;
  return kit;
}

}  // namespace zenta
