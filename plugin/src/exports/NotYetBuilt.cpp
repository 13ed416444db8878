// Operations whose sheets and dialogs are not part of this build yet: they leave the entry as the
// host gave it.
#include "exports/Operations.h"

namespace zenta {

void RunBatchSetting1(DeviceEntry*, int, CPluginApp&) {}
void RunBatchSetting2(DeviceEntry*, int, CPluginApp&) {}

}  // namespace zenta
