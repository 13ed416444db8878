// The batch network page as a user drives it, and what the batch sent to each device.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "zenta/records.h"

namespace plugintest {

// What an address control tells its dialog after the user changed a field (the control sends
// nothing for an address set by message).
void NotifyFieldChanged(HWND dialog, int controlId);
// Fills an address control of `dialog` and notifies the dialog, as typing the last field would.
void TypeAddress(HWND dialog, int controlId, BYTE f0, BYTE f1, BYTE f2, BYTE f3);

// The network record of every SetZentaSetting in the log, in the order they were sent.
std::vector<zenta::NetSetting> NetRecordsSent();
// Their addresses.
std::vector<std::string> AddressesSent();

}  // namespace plugintest
