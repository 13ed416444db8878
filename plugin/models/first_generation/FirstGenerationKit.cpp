// The first-generation lineage (Ambrel, Ambrel_GPRS, Birkan, Corvel): the family B pages and its
// own serial-port pages for every sheet.
#include "PortPages.h"
#include "family/FamilyKit.h"
#include "profile/ModelProfile.h"
#include "resource.h"
#include "pages/PortStatusPage.h"

namespace zenta {

namespace {
namespace ids = zenta_family_b::first_generation;

// The status port page (18011): one connection row and the device port beside it.
constexpr PortStatusLayout StatusPage(bool clientOrOther) {
  return {IDD_QUERY_COM, IDS_PORT_STATUS_TITLE, IDS_CONNECTED, IDS_NOT_CONNECTED,
          IDC_QCOM_WORK_MODE, IDC_QCOM_USE_VIRTUAL_PORT, IDC_QCOM_BAUD, IDC_QCOM_DATA_BITS, IDC_QCOM_STOP_BITS,
          IDC_QCOM_PARITY, IDC_QCOM_SERIAL_MODE, IDC_QCOM_FLOW_CTRL, IDC_QCOM_FLOW_STATE, IDC_QCOM_INTERVAL,
          IDC_QCOM_MAX_FRAME, IDC_QCOM_DEVICE_PORT,
          ids::kStatusConnState, ids::kStatusConnPeerAddr, ids::kStatusConnPeerPort, ids::kServersPerPort,
          clientOrOther};
}
constexpr PortStatusLayout kStatusPage = StatusPage(false);
constexpr PortStatusLayout kGprsStatusPage = StatusPage(true);

class FirstGenerationKit : public FamilyKit {
 public:
  std::unique_ptr<CRecordPage> PortPage(SheetKind sheet, int port) const override {
    return PortPageOf<CSettingCOM1, CSettingCOM2, CBatchCOM1, CBatchCOM2>(sheet, port, [](int p) {
      return std::make_unique<CPortStatusPage>(
          ThisModel().portPage == PortPageVariant::Gprs ? kGprsStatusPage : kStatusPage, p);
    });
  }
};
}  // namespace

const LineageKit& ThisLineage() {
  static const FirstGenerationKit kit;
  return kit;
}

}  // namespace zenta
