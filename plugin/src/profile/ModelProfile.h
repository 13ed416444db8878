// The per-model constant set every plug-in is built with: counts, time-outs, duplicate rule,
// resource family, version format, page variant and defaults-file sections. One table holds all
// twelve models (ModelProfile.cpp); each DLL picks its row by name (ThisModel()).
#pragma once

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
  SocketPairsOfDifferentPorts,  // second generation: every pair of socket records of different ports
  EveryPairOfPorts,             // first generation
  Port0AgainstPort1,            // two-port first generation
  FourConnection,               // ElvrenQw
};
enum class DuplicateResult { Unchanged, MinusOne };

enum class ResourceFamily { A, B, C, D };
enum class VersionFormat { HexBytes, HexBytesTwoDigits, MajorMinor };  // %X.%X.%X.%X / %02X... / %d.%05d
enum class PortPageVariant { ServerCheckBoxes, NoServerCheckBoxes, FirstGeneration, FourConnection, Faltor, Gorvan };
enum class DefaultsSections { SecondGeneration, FirstGeneration, FourConnection, Faltor, Gorvan };

struct ModelProfile {
  const char* Name;
  Lineage lineage;
  int PortCount;
  int ConnectionsPerPort;
  int NetCount;
  int SocketCount;
  int PortSettingCount;

  SettingTimeouts setting1;
  SettingTimeouts setting2;
  QuickTimeouts quick;
  DefaultTimeouts defaults;
  QueryTimeouts query;
  BatchTimeouts batch1;
  BatchTimeouts batch2;
  int webPasswordTimeout;
  int statusTimerMs;

  DuplicateRule setting1Duplicates;
  DuplicateRule setting2Duplicates;
  DuplicateRule batchDuplicates;
  DuplicateResult duplicateResult;

  ResourceFamily resources;
  VersionFormat version;
  PortPageVariant portPage;
  DefaultsSections defaultsSections;
};

// The row of a model by deliverable name, or nullptr.
const ModelProfile* FindProfile(const char* name);
// All rows, for tests that run one scenario over every model.
const ModelProfile* AllProfiles(int* count);

// The profile of the plug-in this code is linked into (defined per deliverable).
const ModelProfile& ThisModel();

}  // namespace zenta
