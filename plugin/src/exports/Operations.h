// The operations behind the exports, each running inside the export frame.
#pragma once
#include "zenta/records.h"

namespace zenta {

class CPluginApp;

void RunDefaultSetting(DeviceEntry& entry, CPluginApp& app);
void RunSetting1(DeviceEntry& entry, CPluginApp& app);
void RunSetting2(DeviceEntry& entry, CPluginApp& app);
void RunQueryStatus(DeviceEntry& entry, CPluginApp& app);
void RunQuicklySetting(DeviceEntry& entry, CPluginApp& app);
void RunSetWebPwd(DeviceEntry& entry, CPluginApp& app);
void RunBatchSetting1(DeviceEntry* entries, int count, CPluginApp& app);
void RunBatchSetting2(DeviceEntry* entries, int count, CPluginApp& app);

}  // namespace zenta
