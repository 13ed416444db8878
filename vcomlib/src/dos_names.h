// DOS device names ("COM5") and the device objects they lead to.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The name's targets, the most recent definition first (Windows stacks the definitions of a
// name); empty when the name is not defined. A long list is read whole.
std::vector<std::string> DosDeviceTargets(const char* name);

// The device value under which a rename records the raw target it defined the port's DOS name
// with: the port's own device object, which its removal undefines again.
extern const char kPortNameTargetValue[];
