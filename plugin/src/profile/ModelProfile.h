// The per-model constant set every plug-in is built with: counts, time-outs, duplicate rule,
// resource family and variant, version format, page variant, export frame, sheet behaviour and
// defaults-file sections. One table holds all twelve models (ModelTable.h); each DLL's generated
// application file picks its row by name (ThisModel()) and checks it against the build line.
#pragma once
#include <stdint.h>

namespace zenta {

enum class Lineage { SecondGeneration, FourConnection, FirstGeneration, OlderSinglePort };

// Time-outs in milliseconds of the device-library calls of one export.
struct SettingTimeouts { int get, info, name, set, apply; };  // Setting1 / Setting2
struct QuickTimeouts { int get, set, apply; };
struct DefaultTimeouts { int info, set, apply; };
struct QueryTimeouts { int status, info, poll; };
struct BatchTimeouts { int set, apply, entry0Again; };  // entry0Again 0: no extra apply of entry 0

enum class DuplicateRule {
  None,
  SocketPairsOfDifferentPorts,  // every pair of socket records of different ports
  FirstRecordsOfPorts,          // the first record of every port against that of every other port
  EveryPairOfRecords,           // every pair of socket records (one record per port, or one port's connections)
  Port0AgainstPort1,            // the first record of port 0 against that of port 1
};
// What Setting1 and Setting2 leave in the entry on a duplicate (the batch exports never touch it).
enum class DuplicateResult { Unchanged, MinusOne };
// The duplicate message: the family's string, or the literal text (shown through the wide message
// box, so that it reads the same in a session of any code page).
enum class DuplicateMessage { String, Literal };

enum class ResourceFamily { A, B, C, D };
enum class VersionFormat { HexBytes, HexBytesTwoDigits, MajorMinor };  // %X.%X.%X.%X / %02X... / %d.%05d
// The port pages a lineage builds for this model.
enum class PortPageVariant { ServerCheckBoxes, NoServerCheckBoxes, FirstGeneration, Gprs, FourConnection, Faltor, Gorvan };
// How the defaults file names its port and connection sections, and the order Save Default writes
// them in: Numbered every "COM%d", then every "Socket%d"; NumberedPortByPort "COM%d" p, then the
// "Socket%d" sections of port p, port after port; Unnumbered one "COM" and one "Socket".
enum class DefaultsSections { Numbered, NumberedPortByPort, Unnumbered };
// OK and Cancel of every sheet: widened by a quarter of OK's width, or left as the template has them.
enum class ButtonShift { QuarterOfOk, None };
// Load Default refreshes the open pages once after every record is read, or after each port.
enum class LoadDefaultRefresh { Once, PerPort };

// Which of its family's resource switches a model is built with (the build line's VARIANT, which
// the generated application file checks against the row).
enum class ResourceVariant {
  Standard,             // the family's resources as they stand
  NoServerCheckBoxes,   // family A: serial-port page 196 with static server labels
  Gprs,                 // family B: Ambrel_GPRS's work-mode lists and start states
  UnspacedServerLabel,  // family B: page 196 words the server label without a blank (Birkan)
  FourConnection,       // family B: ElvrenQw's four-server port pages and string 215
};
struct Resources {
  ResourceFamily family;
  ResourceVariant variant;
};

// The duplicate device-port check of each export, and what a hit does.
struct DuplicatePortRules {
  DuplicateRule setting1;
  DuplicateRule setting2;
  DuplicateRule batch;  // BatchSetting1 and BatchSetting2
  DuplicateResult result;
  DuplicateMessage settingMessage;  // Setting1 and Setting2
  DuplicateMessage batchMessage;    // BatchSetting1 and BatchSetting2
};

// Every export makes the plug-in's module state current, or leaves the caller's (a plug-in whose
// class library finds its templates, menus and strings without the switch).
enum class ModuleState { Switched, Kept };

// What a device of the model reports about itself: its model number (DeviceInfo.ModelId) and the
// model code (ModelInfo.ModelCode) whose "%04X" names its defaults file. The plug-ins read both
// from the device; the simulated devices of the demo host and tests are made from them.
struct DeviceIdentity {
  int32_t modelId;
  uint32_t modelCode;
};

// One row per model, written with the member names (ModelTable.h).
struct ModelProfile {
  const char* Name;
  DeviceIdentity device;
  Lineage lineage;
  Resources resources;
  PortPageVariant portPage;
  ModuleState moduleState;

  int PortCount;
  int ConnectionsPerPort;
  int NetCount;
  int SocketCount;       // PortCount x ConnectionsPerPort
  int PortSettingCount;  // at least PortCount; the records past the device's ports are not edited

  SettingTimeouts setting1;
  SettingTimeouts setting2;
  QuickTimeouts quick;
  DefaultTimeouts defaults;
  QueryTimeouts query;
  BatchTimeouts batch1;
  BatchTimeouts batch2;
  int webPasswordTimeout;
  int statusTimerMs;

  DuplicatePortRules duplicates;

  VersionFormat version;
  DefaultsSections defaultsSections;

  int StatusPortPages;         // port pages of the status sheet
  bool HidesFirstPortPage;     // Setting1, status and BatchSetting1 sheets leave out port 0's page
  ButtonShift buttonShift;
  int saveDefaultBroadcasts;   // how often Save Default has the open pages save (1 or 2)
  LoadDefaultRefresh loadDefaultRefresh;
  // Load Default, the quick setting and the batch presets set PortIndex and ConnectionIndex from
  // the record's place; otherwise they keep what the device (or the zero fill) gave.
  bool renumbersIndexFields;
  // BatchSetting1's presets give port p the device port 8000 + p x step (0: every port 8000);
  // BatchSetting2's always start every port at 8000.
  int batch1DevicePortStep;
};

// The row of a model by deliverable name, or nullptr.
const ModelProfile* FindProfile(const char* name);
// All rows, for tests that run one scenario over every model.
const ModelProfile* AllProfiles(int* count);

// The profile of the plug-in this code is linked into (defined per deliverable).
const ModelProfile& ThisModel();

}  // namespace zenta
