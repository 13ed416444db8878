// The firmware version as the pages show it, in the model's format.
#pragma once
#include <cstdint>

#include "classlib/strings.h"
#include "profile/ModelProfile.h"

namespace zenta {

CString FirmwareVersionText(uint32_t version, VersionFormat format);

}  // namespace zenta
