// Which model the demo host simulates for a plug-in: the plug-in's own profile row, found from its
// file name (or named by the user), and the simulated device built from that row.
#pragma once
#include <stdint.h>

#include <string>

#include "profile/ModelProfile.h"
#include "setting_sim.h"

namespace testhost {

// What the device library tells about a model beyond the plug-in's profile: its model number
// (DeviceInfo.ModelId) and the model code (ModelInfo.ModelCode) that names its defaults file,
// both from the model's profile row.
using ModelIdentity = zenta::DeviceIdentity;

// The identity of a profile's model, nullptr when the profile table lacks the model.
const ModelIdentity* IdentityOf(const char* model);

// The profile row of a model name (any case), nullptr for a name the table does not hold.
const zenta::ModelProfile* ProfileNamed(const std::string& model);
// The profile row of the plug-in at `path`: its file name without directory and ".dll" names the
// model ("C:\dist\Ambrel_GPRS.dll" is Ambrel_GPRS). nullptr when the name is no model's.
const zenta::ModelProfile* ProfileOfPlugin(const std::string& path);

// Every model name of the profile table, in table order, separated by spaces.
std::string ModelNames();

// Fills *device with a simulated device of the model: the default device's address, version and
// name, the model's identity, the model text "Zenta-<model>" and the model's record counts. False
// when the model has no identity.
bool SimulatedDevice(const zenta::ModelProfile& model, const char* identifier, SettingSimDevice* device);

}  // namespace testhost
