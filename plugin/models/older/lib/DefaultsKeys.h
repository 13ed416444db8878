// The defaults file of the older single-port lineage: unnumbered sections "Network", "COM" and
// "Socket" (one port, one connection), described once as a key table that Load Default, Save
// Default and DefaultSetting all walk. A plug-in of the lineage picks the optional keys it has.
#pragma once
#include "classlib/strings.h"
#include "zenta/records.h"

namespace older {

struct DefaultsKeys {
  bool dns = true;         // "Network" "DNS"
  bool serialMode = true;  // "COM" "WorkMode" (the serial mode)
};

// The records a defaults operation reads or writes; a null pointer skips its section.
struct DefaultsRecords {
  zenta::NetSetting* net = nullptr;
  zenta::SocketSetting* socket = nullptr;
  zenta::PortSetting* port = nullptr;
};

class OlderDefaultsFile {
 public:
  OlderDefaultsFile(const CString& path, DefaultsKeys keys) : m_path(path), m_keys(keys) {}

  // Reads every key of the table into the records; a missing file or key takes the built-in
  // default. Index fields are neither read nor written.
  void Read(const DefaultsRecords& records) const;

  // Save Default: "Network" "UseStaticIp" first, whose result is returned (it decides the
  // message), then the rest of the table.
  bool WriteStaticFlag(const zenta::NetSetting& net) const;
  // `useSocketAsZero`: store "UseSocket" 0 whatever the record holds.
  void WriteRest(const DefaultsRecords& records, bool useSocketAsZero) const;

 private:
  CString m_path;
  DefaultsKeys m_keys;
};

}  // namespace older
