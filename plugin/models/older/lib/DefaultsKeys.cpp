#include "DefaultsKeys.h"

#include <cstddef>

#include "defaults/IniFile.h"
#include "device/TextField.h"

namespace older {

namespace {

enum class Record { Net, Port, Socket };
enum class Optional { No, Dns, SerialMode };

// One key: its record field by offset, a width for texts (0: an integer) and its default.
struct Key {
  Record record;
  const char* section;
  const char* name;
  size_t offset;
  size_t width;
  int intDefault;
  const char* textDefault;
  Optional optional;
};

#define NET_TEXT(key, field, def) {Record::Net, "Network", key, offsetof(zenta::NetSetting, field), \
                                   sizeof(zenta::NetSetting::field), 0, def, Optional::No}

// In the order Save Default writes them ("UseStaticIp" is written first, on its own).
const Key kKeys[] = {
    {Record::Net, "Network", "UseStaticIp", offsetof(zenta::NetSetting, UseStaticIp), 0, 1, nullptr, Optional::No},
    NET_TEXT("Addr", Addr, "10.1.1.10"),
    NET_TEXT("NetMask", NetMask, "255.0.0.0"),
    NET_TEXT("Gateway", Gateway, "0.0.0.0"),
    {Record::Net, "Network", "DNS", offsetof(zenta::NetSetting, DNS), sizeof(zenta::NetSetting::DNS), 0, "0.0.0.0",
     Optional::Dns},
    {Record::Port, "COM", "WorkMode", offsetof(zenta::PortSetting, WorkMode), 0, 1, nullptr, Optional::SerialMode},
    {Record::Port, "COM", "FlowCtrl", offsetof(zenta::PortSetting, FlowCtrl), 0, 0, nullptr, Optional::No},
    {Record::Port, "COM", "Baudrate", offsetof(zenta::PortSetting, Baudrate), 0, 9600, nullptr, Optional::No},
    {Record::Port, "COM", "Databit", offsetof(zenta::PortSetting, Databit), 0, 8, nullptr, Optional::No},
    {Record::Port, "COM", "Parity", offsetof(zenta::PortSetting, Parity), 0, 0, nullptr, Optional::No},
    {Record::Port, "COM", "Stopbit", offsetof(zenta::PortSetting, Stopbit), 0, 1, nullptr, Optional::No},
    {Record::Port, "COM", "MaxFrameLength", offsetof(zenta::PortSetting, MaxFrameLength), 0, 1000, nullptr, Optional::No},
    {Record::Port, "COM", "IntervalTimeout", offsetof(zenta::PortSetting, IntervalTimeout), 0, 20, nullptr, Optional::No},
    {Record::Socket, "Socket", "LocalPort", offsetof(zenta::SocketSetting, LocalPort), 0, 8000, nullptr, Optional::No},
    {Record::Socket, "Socket", "PeerAddr", offsetof(zenta::SocketSetting, PeerAddr), sizeof(zenta::SocketSetting::PeerAddr),
     0, "10.1.1.1", Optional::No},
    {Record::Socket, "Socket", "PeerPort", offsetof(zenta::SocketSetting, PeerPort), 0, 8000, nullptr, Optional::No},
    {Record::Socket, "Socket", "WorkMode", offsetof(zenta::SocketSetting, WorkMode), 0, 0, nullptr, Optional::No},
    {Record::Socket, "Socket", "UseSocket", offsetof(zenta::SocketSetting, UseSocket), 0, 0, nullptr, Optional::No},
};
#undef NET_TEXT

bool Wanted(const Key& key, const DefaultsKeys& keys) {
  switch (key.optional) {
    case Optional::Dns: return keys.dns;
    case Optional::SerialMode: return keys.serialMode;
    default: return true;
  }
}

// The record bytes a key maps to; nullptr when the operation has no such record.
char* FieldOf(const Key& key, const DefaultsRecords& r) {
  char* base = nullptr;
  switch (key.record) {
    case Record::Net: base = reinterpret_cast<char*>(r.net); break;
    case Record::Port: base = reinterpret_cast<char*>(r.port); break;
    case Record::Socket: base = reinterpret_cast<char*>(r.socket); break;
  }
  return base ? base + key.offset : nullptr;
}

int32_t& IntAt(char* field) { return *reinterpret_cast<int32_t*>(field); }

CString TextAt(const char* field, size_t width) {
  size_t n = 0;
  while (n < width && field[n]) ++n;
  return CString(field, static_cast<int>(n));
}

zenta::CIniFile Open(const CString& path) {
  zenta::CIniFile ini;
  ini.SetFileName(path);
  return ini;
}

bool IsStaticFlag(const Key& key) { return key.record == Record::Net && key.width == 0; }
bool IsUseSocket(const Key& key) { return key.offset == offsetof(zenta::SocketSetting, UseSocket) && key.record == Record::Socket; }

}  // namespace

void OlderDefaultsFile::Read(const DefaultsRecords& records) const {
  zenta::CIniFile ini = Open(m_path);
  for (const Key& key : kKeys) {
    char* field = FieldOf(key, records);
    if (!field || !Wanted(key, m_keys)) continue;
    if (key.width == 0)
      IntAt(field) = ini.GetInt(key.section, key.name, key.intDefault);
    else
      zenta::CopyTextField(field, key.width, ini.GetString(key.section, key.name, key.textDefault));
  }
}

bool OlderDefaultsFile::WriteStaticFlag(const zenta::NetSetting& net) const {
  return Open(m_path).WriteInt("Network", "UseStaticIp", net.UseStaticIp) != 0;
}

void OlderDefaultsFile::WriteRest(const DefaultsRecords& records, bool useSocketAsZero) const {
  zenta::CIniFile ini = Open(m_path);
  for (const Key& key : kKeys) {
    char* field = FieldOf(key, records);
    if (!field || !Wanted(key, m_keys) || IsStaticFlag(key)) continue;
    if (key.width != 0)
      ini.WriteString(key.section, key.name, TextAt(field, key.width));
    else
      ini.WriteInt(key.section, key.name, useSocketAsZero && IsUseSocket(key) ? 0 : IntAt(field));
  }
}

}  // namespace older
