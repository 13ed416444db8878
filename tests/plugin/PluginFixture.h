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
// UseSocket of the first socket record of each port (ports of `connectionsPerPort` records).
std::vector<int> UseSocketOfEachPort(const SentRecords& sent, int connectionsPerPort = 6);

}  // namespace plugintest
