/*
 * Turns a model or plug-in name into a row of the profile table, and that row into a simulated
 * device. A plug-in path is cut down to its bare name and then looked up by ProfileNamed, which
 * ignores case. SimulatedDevice takes the ids from IdentityOf and the record counts from the
 * profile itself.
 */
#include "testhost/device_model.h"

#include <string.h>

#include "profile/ModelTable.h"

namespace testhost {
namespace {

int ProfileCount() { return zenta::profile_table::kProfileCount; }

}  // namespace

const ModelIdentity* IdentityOf(const char* model) {
  const int index = zenta::ProfileIndex(model);
  return index < 0 ? nullptr : &zenta::ProfileRow(index).device;
}

const zenta::ModelProfile* ProfileNamed(const std::string& model) {
  for (int i = 0; i < ProfileCount(); ++i)
    if (_stricmp(zenta::ProfileRow(i).Name, model.c_str()) == 0) return &zenta::ProfileRow(i);
  return nullptr;
}

const zenta::ModelProfile* ProfileOfPlugin(const std::string& path) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name.
  std::string name = path.substr(path.find_last_of("\\/:") + 1);
  const std::string extension = ".dll";
  // A bare ".dll" is refused too, since no model name would remain.
  if (name.size() <= extension.size() ||
      _stricmp(name.c_str() + name.size() - extension.size(), extension.c_str()) != 0)
    return nullptr;
  name.resize(name.size() - extension.size());
  return ProfileNamed(name);
}

std::string ModelNames() {
  std::string names;
  for (int i = 0; i < ProfileCount(); ++i) names += (i ? " " : "") + std::string(zenta::ProfileRow(i).Name);
  return names;
}

bool SimulatedDevice(const zenta::ModelProfile& model, const char* identifier, SettingSimDevice* device) {
  const ModelIdentity* identity = IdentityOf(model.Name);
  if (!identity) return false;
  // Defaults go in first, so that they cannot overwrite the model's own values set below.
  SettingSim_DefaultDevice(device, identifier);
  device->ModelId = identity->modelId;
  device->ModelCode = identity->modelCode;
  zenta::SetText(device->ModelText, ("Zenta-" + std::string(model.Name)).c_str());
  device->NetCount = model.NetCount;
  device->SocketCount = model.SocketCount;
  device->PortCount = model.PortSettingCount;
  return true;
}

}  // namespace testhost
