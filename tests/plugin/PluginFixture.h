// A loaded plug-in next to the simulated device library, with helpers for the host directory
// files (defaults file, names file) and the call log.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "setting_sim.h"
#include "testhost/plugin.h"
#include "zenta/records.h"

namespace plugintest {

// Loads a plug-in as the host does; fails the test when it does not load.
std::unique_ptr<testhost::Plugin> LoadPlugin(const char* dll);

std::string HostDirectory();  // directory of the test program, with a trailing backslash
void WriteTextFile(const std::string& path, const std::string& text);
void RemoveHostFiles();  // name.dat and the Default directory beside the test program
// The layout of a profile (INI) file: every section as "[name]" and every key as its name, in
// the order the file holds them.
std::vector<std::string> IniLayout(const std::string& path);

// Adds a simulated device with the library's default records.
void AddDefaultDevice(const char* identifier);

zenta::DeviceEntry MakeEntry(const char* identifier, int result = 77);

// The logged calls, in order.
std::vector<SettingSimLogEntry> Log();
std::vector<SettingSimLogEntry> LogOf(SettingSimCall call);
// The records one logged SetZentaSetting sent.
struct SentRecords {
  std::vector<zenta::NetSetting> net;
  std::vector<zenta::SocketSetting> sockets;
  std::vector<zenta::PortSetting> ports;
};
SentRecords SentBy(const SettingSimLogEntry& entry, int logIndex);
SentRecords LastSent();
// How often ApplySetting was logged for the device `identifier`.
int ApplyCount(const char* identifier);
// The line a reduced serial page fixes on saving: 9600 baud, 8 data bits, no parity, 1 stop bit
// and UseSocket 0.
void ExpectFixedLine(const zenta::PortSetting& port, const zenta::SocketSetting& socket);
// UseSocket of the first socket record of each port (ports of `connectionsPerPort` records).
std::vector<int> UseSocketOfEachPort(const SentRecords& sent, int connectionsPerPort = 6);

}  // namespace plugintest
