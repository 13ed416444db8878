/*
 * Prepares what a plug-in test needs around the plug-in and decodes what the plug-in sent to the
 * simulated device library. The file helpers work beside the test program, where RemoveHostFiles
 * deletes what a test left. Log copies the simulator's call log; LogOf filters it, while SentBy
 * and LastSent turn a logged data block back into typed records. A log entry's payload is fetched
 * by its index in the full log, so an index into LogOf's result does not fit SentBy.
 */
#include "PluginFixture.h"

#include <cstring>
#include <fstream>

namespace plugintest {

std::unique_ptr<testhost::Plugin> LoadPlugin(const char* dll) {
  std::string error;
  std::unique_ptr<testhost::Plugin> plugin = testhost::Plugin::Load(dll, &error);
  // A failed load is recorded but does not stop the test, so the caller gets null and has to check
  // it.
  EXPECT_NE(plugin, nullptr) << dll << ": " << error;
  return plugin;
}

std::string HostDirectory() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.rfind('\\') + 1);
}

void WriteTextFile(const std::string& path, const std::string& text) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  DWORD n = 0;
  WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
  CloseHandle(h);
}

// Counts calls whatever they returned. A batch of three that applies entry 0 again after each
// device gives 4 for the first device and 1 for the others.
int ApplyCount(const char* identifier) {
  int n = 0;
  for (const SettingSimLogEntry& e : LogOf(SettingSimCall_ApplySetting))
    if (strcmp(e.Identifier, identifier) == 0) ++n;
  return n;
}

void ExpectFixedLine(const zenta::PortSetting& port, const zenta::SocketSetting& socket) {
  EXPECT_EQ(port.Baudrate, 9600);
  EXPECT_EQ(port.Databit, 8);
  EXPECT_EQ(port.Parity, 0);
  EXPECT_EQ(port.Stopbit, 1);
  EXPECT_EQ(socket.UseSocket, 0);
}

std::vector<std::string> IniLayout(const std::string& path) {
  std::vector<std::string> layout;
  std::ifstream in(path, std::ios::binary);
  // Lines that are neither a section nor contain '=' are dropped, and values are cut off, so
  // "[COM]" followed by "Baud=9600" gives "[COM]" and "Baud".
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[')
      layout.push_back(line.substr(0, line.find(']') + 1));
    else if (line.find('=') != std::string::npos)
      layout.push_back(line.substr(0, line.find('=')));
  }
  return layout;
}

void RemoveHostFiles() {
  std::string dir = HostDirectory();
  DeleteFileA((dir + "name.dat").c_str());
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "Default\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileA((dir + "Default\\" + fd.cFileName).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  // Windows removes only an empty directory, so the files go first and the search handle is closed
  // before this call.
  RemoveDirectoryA((dir + "Default").c_str());
}

void AddDefaultDevice(const char* identifier) {
  SettingSimDevice dev;
  SettingSim_DefaultDevice(&dev, identifier);
  ASSERT_EQ(SettingSim_AddDevice(&dev), 1) << identifier;
}

zenta::DeviceEntry MakeEntry(const char* identifier, int result) {
  zenta::DeviceEntry e;
  // Zeroing the whole entry gives the bytes behind the texts a known value.
  memset(&e, 0, sizeof(e));
  zenta::SetText(e.Identifier, identifier);
  zenta::SetText(e.Address, "host-address");
  zenta::SetText(e.Name, "host-name");
  // The default of 77 lets a test recognise an entry whose result was never written.
  e.Result = result;
  return e;
}

std::vector<SettingSimLogEntry> Log() {
  std::vector<SettingSimLogEntry> out(static_cast<size_t>(SettingSim_LogCount()));
  for (size_t i = 0; i < out.size(); ++i) SettingSim_GetLogEntry(static_cast<int>(i), &out[i]);
  return out;
}

std::vector<SettingSimLogEntry> LogOf(SettingSimCall call) {
  std::vector<SettingSimLogEntry> out;
  for (const SettingSimLogEntry& e : Log())
    if (e.Call == call) out.push_back(e);
  return out;
}

SentRecords SentBy(const SettingSimLogEntry& entry, int logIndex) {
  SentRecords r;
  std::vector<unsigned char> data(static_cast<size_t>(entry.DataSize));
  SettingSim_GetLogData(logIndex, data.data(), entry.DataSize);
  const unsigned char* p = data.data();
  r.net.resize(static_cast<size_t>(entry.NetCount));
  r.sockets.resize(static_cast<size_t>(entry.SocketCount));
  r.ports.resize(static_cast<size_t>(entry.PortCount));
  size_t need = r.net.size() * sizeof(zenta::NetSetting) + r.sockets.size() * sizeof(zenta::SocketSetting) +
                r.ports.size() * sizeof(zenta::PortSetting);
  // The block holds all network records, then all socket records, then all port records, without
  // gaps. The sizes must agree before copying, or the copies below could read past the block or
  // split it at the wrong places.
  if (need != data.size()) {
    ADD_FAILURE() << "logged data size " << data.size() << " != " << need;
    return {};
  }
  memcpy(r.net.data(), p, r.net.size() * sizeof(zenta::NetSetting));
  p += r.net.size() * sizeof(zenta::NetSetting);
  memcpy(r.sockets.data(), p, r.sockets.size() * sizeof(zenta::SocketSetting));
  p += r.sockets.size() * sizeof(zenta::SocketSetting);
  memcpy(r.ports.data(), p, r.ports.size() * sizeof(zenta::PortSetting));
  return r;
}

SentRecords LastSent() {
  std::vector<SettingSimLogEntry> log = Log();
  // Searches backwards and passes over calls that returned 0, so a refused send after a good one
  // does not hide it.
  for (int i = static_cast<int>(log.size()) - 1; i >= 0; --i)
    if (log[static_cast<size_t>(i)].Call == SettingSimCall_SetZentaSetting && log[static_cast<size_t>(i)].Returned)
      return SentBy(log[static_cast<size_t>(i)], i);
  ADD_FAILURE() << "no successful SetZentaSetting in the log";
  return {};
}

std::vector<int> UseSocketOfEachPort(const SentRecords& sent, int connectionsPerPort) {
  std::vector<int> use;
  // The first record of each port is read: 24 records at 6 per port give indexes 0, 6, 12 and 18.
  // The step must be above 0 or the loop would not end.
  for (size_t k = 0; k < sent.sockets.size(); k += static_cast<size_t>(connectionsPerPort))
    use.push_back(sent.sockets[k].UseSocket);
  return use;
}

}  // namespace plugintest
