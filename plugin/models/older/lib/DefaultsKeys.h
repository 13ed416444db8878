// The defaults file of the older single-port lineage: the shared defaults engine over the
// unnumbered sections "Network", "COM" and "Socket" (one port, one connection; the profile says
// "unnumbered"), seen as the three records of one device. A plug-in of the lineage whose records
// keep their DNS or serial mode out of the file says so in DefaultsKeys; reading then leaves those
// fields as they were.
#pragma once
#include "classlib/strings.h"
#include "defaults/DefaultsFile.h"
#include "zenta/records.h"

namespace older {

struct DefaultsKeys {
  bool dns = true;         // "Network" "DNS" is read
  bool serialMode = true;  // "COM" "WorkMode" (the serial mode) is read
};

// The records a defaults operation reads or writes; a null pointer skips its section.
struct DefaultsRecords {
  zenta::NetSetting* net = nullptr;
  zenta::SocketSetting* socket = nullptr;
  zenta::PortSetting* port = nullptr;
};

class OlderDefaultsFile {
 public:
  OlderDefaultsFile(const CString& path, DefaultsKeys keys);

  // Reads the records; a missing file or key takes the built-in default. Index fields are
  // neither read nor written.
  void Read(const DefaultsRecords& records) const;

  // Save Default: "Network" "UseStaticIp" first, whose result is returned (it decides the
  // message), then the rest. `useSocketAsZero`: store "UseSocket" 0 whatever the record holds.
  bool WriteStaticFlag(const zenta::NetSetting& net) const;
  void WriteRest(const DefaultsRecords& records, bool useSocketAsZero) const;

 private:
  zenta::DefaultsFile m_file;
  DefaultsKeys m_keys;
};

}  // namespace older
