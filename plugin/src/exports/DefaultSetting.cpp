// DefaultSetting: pushes the model's defaults file to the device without any window.
#include "app/PluginApp.h"
#include "defaults/DefaultsFile.h"
#include "device/WriteAndApply.h"
#include "exports/Operations.h"
#include "pages/LineageKit.h"
#include "zenta/setting_api.h"

namespace zenta {

// Identifies the device first, because its model code names the defaults file, and then writes
// that file's values in one pass. Nothing is sent when either lookup fails.
void RunDefaultSetting(DeviceEntry& entry, CPluginApp& app) {
  const ModelProfile& model = ThisModel();
  DeviceRecords records(model);
  if (!records.Valid()) return;
  // Has to be done here, as reading the defaults file leaves the index fields untouched.
  records.SetIndexFields();

  DeviceInfo info = {};
  if (!GetDeviceInfo(&entry, &info, model.defaults.info)) {
    entry.Result = -1;
    return;
  }
  ModelInfo modelInfo = {};
  if (!GetZentaModelInfo(info.ModelId, &modelInfo)) {
    entry.Result = -1;
    return;
  }
  const OperationRules rules = ThisLineage().Operations();
  // A model code of 0x12 selects "0012.ini".
  DefaultsFile(DefaultsFilePath(app.GetHostDirectory(), modelInfo.ModelCode), model, rules.defaults).ReadAll(records);
  WriteDevice(rules.writes, entry, records, {model.defaults.set, model.defaults.apply}, app);
}

}  // namespace zenta
