// What Faltor.dll hands the shared code: its pages on each sheet, the dialogs of family C and the
// older lineage's rules. Its defaults file has every key, Setting2's Save Default stores
// "UseSocket" 0, and the name edited on a settings sheet is sent to the device.
#include "FaltorPages.h"
#include "OlderKit.h"
#include "device/CommitSettings.h"

namespace {

using older::MakePage;

const older::PluginPages kPages = {
    .setting1 = {{MakePage<faltor::CSettingInfo1>, MakePage<faltor::CSettingNet1>}, 2, MakePage<faltor::CSettingCOM1>},
    .setting2 = {{MakePage<faltor::CSettingInfo2>, MakePage<faltor::CSettingNet2>}, 2, MakePage<faltor::CSettingCOM2>},
    .status = {{MakePage<faltor::CQueryInfo>, MakePage<faltor::CQueryNet>}, 2, MakePage<faltor::CQueryCOM>},
    .batch1 = {{MakePage<faltor::CBatchNet1>, nullptr}, 1, MakePage<faltor::CBatchCOM1>},
    .batch2 = {{MakePage<faltor::CBatchNet2>, nullptr}, 1, MakePage<faltor::CBatchCOM2>},
};

class FaltorKit : public older::OlderKit {
 public:
  FaltorKit() : OlderKit(kPages, {}) {}

  void StoreName(zenta::DeviceEntry& entry, const char (&name)[20], int timeoutMs, zenta::CPluginApp& app) const override {
    zenta::StoreDeviceName(entry, name, timeoutMs, app);
  }
};

}  // namespace

const zenta::LineageKit& zenta::ThisLineage() {
  static const FaltorKit kit;
  return kit;
}
