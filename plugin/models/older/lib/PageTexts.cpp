/*
 * Turns a device record's model id and firmware version into the texts the pages show.
 */
#include "PageTexts.h"

#include "device/VersionText.h"
#include "profile/ModelProfile.h"
#include "zenta/setting_api.h"

namespace older {

namespace {
constexpr int kModelTextSize = 60;
}

bool ModelText(const zenta::DeviceInfo& info, CString& text) {
  char model[kModelTextSize] = {};
  // On failure the caller's text keeps whatever it held before.
  if (!GetModelString(info.ModelId, model, kModelTextSize)) return false;
  model[kModelTextSize - 1] = '\0';
  text = model;
  return true;
}

CString VersionOf(const zenta::DeviceInfo& info) {
  return zenta::FirmwareVersionText(info.FirmwareVersion, zenta::ThisModel().version);
}

}  // namespace older
