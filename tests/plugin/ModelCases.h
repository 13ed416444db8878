// The plug-in models as the tests expect them, written out here independent of the plug-ins' own
// profile table: one row per deliverable, shared by every scenario that runs over all models.
#pragma once
#include <string>

#include <gtest/gtest.h>

namespace plugintest {

struct Times { int get, info, name, set, apply; };
struct ThreeTimes { int first, set, apply; };  // QuicklySetting: get/set/apply; DefaultSetting: info/set/apply

struct ModelCase {
  const char* dll;
  int ports;
  int connections;  // per port
  Times setting1, setting2;
  ThreeTimes quick, defaults;
  int statusGet, statusInfo, statusPoll;
  int batch1Set, batch1Apply, batch2Set, batch2Apply;
  bool entry0AppliedAgain;  // BatchSetting1 applies the first device again after each device
  bool duplicateCheck;      // two ports on one device port stop the batch
  bool hidesFirstPortPage;  // Setting1, status and BatchSetting1 sheets leave out port 0's page
  // Controls of the batch pages (their numbers differ between the resource families).
  int batchStartAddress, batchDevicePort;
  // PortSetting records exchanged and status port pages, where they differ from `ports`.
  int portRecords = 0;
  int statusPorts = 0;
  bool sendsName = true;        // binds SetZentaName (Gorvan keeps its names only in name.dat)
  bool builtInDefaults = true;  // DefaultSetting without a file sends the built-in set of Network/COM/Socket

  int Sockets() const { return ports * connections; }
  // The batch network page's mask control (of the same family as the start address).
  int BatchMask() const;
  int PortRecords() const { return portRecords ? portRecords : ports; }
  // Port pages of the status sheet.
  int StatusPages() const { return (statusPorts ? statusPorts : ports) - (hidesFirstPortPage ? 1 : 0); }
  // Port pages a sheet shows (`hiding`: one of the sheets that leave out port 0's page).
  int ShownPorts(bool hiding) const { return ports - (hiding && hidesFirstPortPage ? 1 : 0); }
};

// Family A's and family B's batch network start address and batch device-port edit.
constexpr int kFamilyAStart = 1050, kFamilyADevicePort = 1044;
constexpr int kFamilyBStart = 1064, kFamilyBDevicePort = 1055;
constexpr int kFamilyAMask = 1042, kFamilyBMask = 1053;

inline int ModelCase::BatchMask() const { return batchStartAddress == kFamilyAStart ? kFamilyAMask : kFamilyBMask; }

constexpr Times kShortTimes{500, 500, 500, 1000, 1000};

const ModelCase kAllModels[] = {
    {"AmbrelQx.dll", 4, 6, {2500, 2500, 2500, 3000, 2000}, {2500, 2500, 2500, 2000, 1000}, {500, 1000, 1000},
     {500, 1000, 1000}, 2500, 500, 2500, 1000, 1000, 1000, 1000, true, true, false, kFamilyAStart, kFamilyADevicePort},
    {"DastorQx.dll", 16, 6, {2500, 500, 2500, 3000, 2000}, {2500, 500, 2500, 3000, 2000}, {500, 1000, 1000},
     {500, 1000, 1000}, 2500, 500, 2500, 1000, 1000, 1000, 1000, true, true, false, kFamilyAStart, kFamilyADevicePort},
    {"BirkanQx.dll", 8, 6, {2500, 2500, 2500, 3000, 2000}, {2500, 500, 2500, 3000, 2000}, {500, 1000, 1000},
     {500, 1000, 1000}, 2500, 500, 2500, 1000, 1000, 1000, 1000, true, true, false, kFamilyAStart, kFamilyADevicePort},
    {"CorvelQx.dll", 2, 6, kShortTimes, kShortTimes, {500, 1000, 1000}, {500, 1000, 1000}, 500, 500, 500, 1000, 1000,
     1000, 1000, true, true, false, kFamilyAStart, kFamilyADevicePort},
    {"ElvrenQx.dll", 1, 6, kShortTimes, kShortTimes, {500, 1000, 1000}, {500, 1000, 1000}, 500, 500, 500, 1000, 1000,
     1000, 1000, true, false, false, kFamilyAStart, kFamilyADevicePort},
    {"Ambrel.dll", 4, 1, kShortTimes, kShortTimes, {500, 1000, 1000}, {500, 1000, 1000}, 500, 500, 500, 1000, 1000,
     1000, 1000, true, true, false, kFamilyBStart, kFamilyBDevicePort},
    {"Birkan.dll", 8, 1, kShortTimes, kShortTimes, {500, 1000, 1000}, {500, 1000, 1000}, 500, 500, 500, 1000, 1000,
     1000, 1000, true, true, false, kFamilyBStart, kFamilyBDevicePort},
    {"Corvel.dll", 2, 1, {500, 1000, 500, 3000, 3000}, {1000, 500, 500, 3000, 1000}, {1000, 3000, 3000},
     {500, 3000, 1000}, 1000, 1000, 500, 3000, 3000, 3000, 1000, false, true, false, kFamilyBStart, kFamilyBDevicePort},
    {"Ambrel_GPRS.dll", 4, 1, {1000, 500, 500, 1000, 1000}, kShortTimes, {500, 1000, 1000}, {500, 1000, 1000}, 500,
     500, 500, 1000, 1000, 1000, 1000, true, true, true, kFamilyBStart, kFamilyBDevicePort},
    // One port with four connections, four port records and four status pages.
    {"ElvrenQw.dll", 1, 4, kShortTimes, kShortTimes, {500, 1000, 1000}, {500, 1000, 1000}, 500, 500, 500, 1000, 1000,
     1000, 1000, true, false, false, kFamilyBStart, kFamilyBDevicePort, 4, 4},
};

// The older lineage's Gorvan, for the scenarios through exports that need no sheet.
const ModelCase kOlderModels[] = {
    {"Gorvan.dll", 1, 1, {500, 500, 0, 1000, 1000}, {500, 500, 0, 1000, 1000}, {500, 1000, 1000}, {500, 1000, 1000},
     500, 500, 500, 1000, 1000, 1000, 1000, true, false, false, 0, 0, 0, 0, false, false},
};

inline std::string ModelName(const ::testing::TestParamInfo<ModelCase>& info) {
  std::string name = info.param.dll;
  name = name.substr(0, name.find('.'));
  for (char& c : name)
    if (c == '_') c = 'x';  // test names take letters and digits only
  return name;
}

}  // namespace plugintest
