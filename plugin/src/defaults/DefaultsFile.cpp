/*
 * Loads a model's default settings from an INI file into the device records and saves them back.
 * Tables pair each key with a record field and a built-in default, and the same tables drive both
 * directions, so a row added to one is both read and written. The model decides the section names,
 * the record counts and which optional keys exist. Each operation opens the file by path again, so
 * no state passes between calls except through the file.
 */
#include "defaults/DefaultsFile.h"

#include <cstring>

#include "defaults/IniFile.h"
#include "device/TextField.h"

namespace zenta {

namespace {

// One integer key of a section: the record field it fills, its built-in default and, for a key
// not every model's file has, the flag that says whether it has it.
template <typename Record>
struct IntKey {
  const char* key;
  int32_t Record::*field;
  int fallback;
  bool DefaultsKeys::*present = nullptr;
};

// One text key (20-byte network fields).
struct NetTextKey {
  const char* key;
  char (NetSetting::*field)[20];
  const char* fallback;
  bool DefaultsKeys::*present = nullptr;
};

// The keys in the order Save Default writes them (and Load Default reads them).
constexpr NetTextKey kNetworkTexts[] = {
    {"Addr", &NetSetting::Addr, "10.1.1.10"},
    {"NetMask", &NetSetting::NetMask, "255.0.0.0"},
    {"Gateway", &NetSetting::Gateway, "0.0.0.0"},
    {"DNS", &NetSetting::DNS, "0.0.0.0", &DefaultsKeys::dns},
};
constexpr IntKey<NetSetting> kUseStaticIp{"UseStaticIp", &NetSetting::UseStaticIp, 1};

// WorkMode is the one key here that depends on the model. Where its flag is false, ReadPort leaves
// the record's value as it was instead of setting the default.
constexpr IntKey<PortSetting> kComKeys[] = {
    {"WorkMode", &PortSetting::WorkMode, 1, &DefaultsKeys::serialMode},
    {"FlowCtrl", &PortSetting::FlowCtrl, 0},
    {"Baudrate", &PortSetting::Baudrate, 9600},  {"Databit", &PortSetting::Databit, 8},
    {"Parity", &PortSetting::Parity, 0},         {"Stopbit", &PortSetting::Stopbit, 1},
    {"MaxFrameLength", &PortSetting::MaxFrameLength, 1000},
    {"IntervalTimeout", &PortSetting::IntervalTimeout, 20},
};

// Socket section: "LocalPort" defaults to 8000 + k, "PeerAddr" to the first peer for the first
// record of a port and to the unused address for the others.
constexpr IntKey<SocketSetting> kLocalPort{"LocalPort", &SocketSetting::LocalPort, 8000};
constexpr const char* kPeerAddrKey = "PeerAddr";
constexpr const char* kFirstPeer = "10.1.1.1";
constexpr const char* kUnusedPeer = "0.0.0.0";
constexpr IntKey<SocketSetting> kSocketKeys[] = {
    {"PeerPort", &SocketSetting::PeerPort, 8000},
    {"WorkMode", &SocketSetting::WorkMode, 0},
    {"UseSocket", &SocketSetting::UseSocket, 0},
};
constexpr const char* kUseSocketKey = "UseSocket";

// True when the model's file has the key.
template <typename Key>
bool Has(const DefaultsKeys& keys, const Key& key) {
  // A null `present` means that the key belongs to every model; the flag is looked up only when
  // there is one.
  return !key.present || keys.*key.present;
}

CIniFile Open(const CString& path) {
  CIniFile ini;
  ini.SetFileName(path);
  return ini;
}

// `fallbackOffset` shifts the default alone, never a value found in the file: for socket 3
// LocalPort falls back to 8000 + 3 = 8003.
template <typename Record>
void Read(CIniFile& ini, const char* section, const IntKey<Record>& k, Record& record, int fallbackOffset = 0) {
  record.*k.field = ini.GetInt(section, k.key, k.fallback + fallbackOffset);
}

template <typename Record>
void Write(CIniFile& ini, const char* section, const IntKey<Record>& k, const Record& record) {
  ini.WriteInt(section, k.key, record.*k.field);
}

}  // namespace

// No separator is added, so `hostDirectory` must end in a backslash. The code is padded to four
// upper-case hex digits: 0x1a2 gives Default\01A2.ini below that directory.
CString DefaultsFilePath(const CString& hostDirectory, unsigned modelCode) {
  CString name;
  name.Format("%04X.ini", modelCode);
  return hostDirectory + "Default\\" + name;
}

CString DefaultsFile::ComSection(int port) const {
  // The index is ignored here, so every port index leads to the same section.
  if (m_model->defaultsSections == DefaultsSections::Unnumbered) return "COM";
  CString s;
  s.Format("COM%d", port);
  return s;
}

CString DefaultsFile::SocketSection(int k) const {
  if (m_model->defaultsSections == DefaultsSections::Unnumbered) return "Socket";
  CString s;
  s.Format("Socket%d", k);
  return s;
}

void DefaultsFile::ReadNetwork(NetSetting& net) const {
  CIniFile ini = Open(m_path);
  Read(ini, "Network", kUseStaticIp, net);
  for (const NetTextKey& k : kNetworkTexts)
    if (Has(m_keys, k)) SetText(net.*k.field, ini.GetString("Network", k.key, k.fallback));
}

void DefaultsFile::ReadPort(int port, PortSetting& record) const {
  CIniFile ini = Open(m_path);
  const CString section = ComSection(port);
  for (const auto& k : kComKeys)
    if (Has(m_keys, k)) Read(ini, section, k, record);
}

void DefaultsFile::ReadSocket(int k, SocketSetting& record) const {
  CIniFile ini = Open(m_path);
  const CString section = SocketSection(k);
  Read(ini, section, kLocalPort, record, k);
  const bool firstOfPort = k % m_model->ConnectionsPerPort == 0;
  SetText(record.PeerAddr, ini.GetString(section, kPeerAddrKey, firstOfPort ? kFirstPeer : kUnusedPeer));
  for (const auto& key : kSocketKeys) Read(ini, section, key, record);
}

// The port loop is bounded by the model, the socket loop by the records' own count.
void DefaultsFile::ReadAll(DeviceRecords& records) const {
  ReadNetwork(records.Net());
  for (int p = 0; p < m_model->PortCount; ++p) ReadPort(p, records.Ports()[p]);
  for (int k = 0; k < records.SocketCount(); ++k) ReadSocket(k, records.Sockets()[k]);
}

// SaveRest does not write this key, so a complete save needs both calls. This one reports whether
// its write succeeded; SaveRest returns nothing.
bool DefaultsFile::SaveStaticFlag(const NetSetting& net) const {
  CIniFile ini = Open(m_path);
  return ini.WriteInt("Network", kUseStaticIp.key, net.*kUseStaticIp.field) != 0;
}

// A null pointer leaves that group of keys in the file untouched. Otherwise `ports` must hold
// PortCount records and `sockets` SocketCount, since both are indexed up to the model's counts.
void DefaultsFile::SaveRest(const NetSetting* net, const PortSetting* ports, const SocketSetting* sockets,
                            bool useSocketAsZero) const {
  CIniFile ini = Open(m_path);
  if (net)
    for (const NetTextKey& k : kNetworkTexts)
      if (Has(m_keys, k)) ini.WriteString("Network", k.key, TextOf(net->*k.field));
  auto writePort = [&](int p) {
    const CString section = ComSection(p);
    for (const auto& k : kComKeys)
      if (Has(m_keys, k)) Write(ini, section, k, ports[p]);
  };
  auto writeSocket = [&](int k) {
    const CString section = SocketSection(k);
    const SocketSetting& socket = sockets[k];
    Write(ini, section, kLocalPort, socket);
    ini.WriteString(section, kPeerAddrKey, TextOf(socket.PeerAddr));
    for (const auto& key : kSocketKeys) {
      // Only the file gets the 0; the caller's record is const and keeps its own UseSocket.
      if (useSocketAsZero && strcmp(key.key, kUseSocketKey) == 0)
        ini.WriteInt(section, key.key, 0);
      else
        Write(ini, section, key, socket);
    }
  };
  const int perPort = m_model->ConnectionsPerPort;
  // With 2 ports of 6 connections this writes COM0, Socket0 to Socket5, COM1, Socket6 to Socket11;
  // the plain order below writes both COM sections before any socket. The extra bound on k stops
  // the last port at the model's socket count.
  if (m_model->defaultsSections == DefaultsSections::NumberedPortByPort) {
    for (int p = 0; p < m_model->PortCount; ++p) {
      if (ports) writePort(p);
      if (sockets)
        for (int k = p * perPort; k < (p + 1) * perPort && k < m_model->SocketCount; ++k) writeSocket(k);
    }
    return;
  }
  if (ports)
    for (int p = 0; p < m_model->PortCount; ++p) writePort(p);
  if (sockets)
    for (int k = 0; k < m_model->SocketCount; ++k) writeSocket(k);
}

}  // namespace zenta
