// The batch network page as a user drives it, and what the batch sent to each device.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "zenta/records.h"

namespace plugintest {

// What an address control tells its dialog after the user changed a field (the control sends
// nothing for an address set by message).
void NotifyFieldChanged(HWND dialog, int controlId);
// Fills an address control of `dialog` and notifies the dialog, as typing the last field would.
void TypeAddress(HWND dialog, int controlId, BYTE f0, BYTE f1, BYTE f2, BYTE f3);

// Gives the batch network page of `sheet` a start address and a mask that static addressing
// accepts (10.1.1.10 and 255.255.255.0), as a user who only means to set the other pages does.
void TypeStaticBatchNetwork(HWND sheet, int startId, int maskId);

// A text of the tests' narrow literals (code page 936, the build's execution character set) as
// wide text, to compare with what a message box shows.
std::wstring WideOf(const char* text);

// A message that refuses static addressing at OK (the batch network page, the quick setting
// dialog), in both languages; the text of the session's language as the message box shows it.
struct RefusalMessage {
  const char* english;
  const char* chinese;
  std::wstring Shown() const;
};
// The (start) address is not a usable host address.
extern const RefusalMessage kUnusableStartAddress;
// Counted on from the start address, a later device would get an unusable address.
extern const RefusalMessage kUnusableAddressRange;
// The mask is 0.0.0.0 or has a blank field.
extern const RefusalMessage kMissingMask;

// Runs a batch export over three devices once per static network that OK must refuse (the page
// as it opens, a start address with a blank field, a start so near the top of the address space
// that the third device would get a multicast address): `runBatch` runs the export and hands its
// sheet to the script. Each must show its message, keep the sheet open and write nothing; the
// script then cancels, so every entry ends with -2. Control ids of the network page: `startId`,
// `maskId`.
using BatchRun = std::function<void(const std::function<void(HWND sheet)>& script)>;
void ExpectEveryUnusableNetworkRefused(const BatchRun& runBatch, int startId, int maskId,
                                       const zenta::DeviceEntry (&entries)[3]);

// Presses OK on `sheet` where the sheet must refuse it with a message: answers the message and
// returns its text (wide); fails the test when the sheet closed.
std::wstring RefusedOk(HWND sheet);

// The network record of every SetZentaSetting in the log, in the order they were sent.
std::vector<zenta::NetSetting> NetRecordsSent();
// Their addresses.
std::vector<std::string> AddressesSent();

}  // namespace plugintest
