// What Gorvan.dll hands the shared code: its pages on each sheet, the dialogs of family D and the
// older lineage's rules. Its defaults file has neither "DNS" nor the serial mode, Save Default
// stores "UseSocket" as the record holds it on both sheets, a Setting2 that cannot read the device
// leaves the host's Result, and the device has no name call: the information page keeps the
// name in "name.dat" itself.
#include "GorvanPages.h"
#include "OlderKit.h"

namespace {

using older::MakePage;

const older::PluginPages kPages = {
    .setting1 = {{MakePage<gorvan::CSettingInfo1>, MakePage<gorvan::CSettingNet1>}, 2, MakePage<gorvan::CSettingCOM1>},
    .setting2 = {{MakePage<gorvan::CSettingInfo2>, MakePage<gorvan::CSettingNet2>}, 2, MakePage<gorvan::CSettingCOM2>},
    .status = {{MakePage<gorvan::CQueryInfo>, MakePage<gorvan::CQueryNet>}, 2, MakePage<gorvan::CQueryCOM>},
    .batch1 = {{MakePage<gorvan::CBatchNet1>, nullptr}, 1, MakePage<gorvan::CBatchCOM1>},
    .batch2 = {{MakePage<gorvan::CBatchNet2>, nullptr}, 1, MakePage<gorvan::CBatchCOM2>},
};

constexpr zenta::OperationRules kRules = {.defaults = {.dns = false, .serialMode = false},
                                          .setting2SavesUseSocketZero = false,
                                          .setting2ReadFailureKeepsResult = true};

class GorvanKit : public older::OlderKit {
 public:
  GorvanKit() : OlderKit(kPages, kRules) {}

  void StoreName(zenta::DeviceEntry&, const char (&)[20], int, zenta::CPluginApp&) const override {}
};

}  // namespace

const zenta::LineageKit& zenta::ThisLineage() {
  static const GorvanKit kit;
  return kit;
}
