// Texts the pages of the lineage show: the device's model text and firmware version.
#pragma once
#include "classlib/strings.h"
#include "zenta/records.h"

namespace older {

// The device library's model text for the device; false when it has none.
bool ModelText(const zenta::DeviceInfo& info, CString& text);
// The firmware version in the plug-in's version format.
CString VersionOf(const zenta::DeviceInfo& info);

}  // namespace older
