// The model's defaults file "<host>\Default\<ModelCode %04X>.ini" and its mapping onto the
// device records (second-generation sections "Network", "COM%d", "Socket%d").
#pragma once
#include "classlib/strings.h"
#include "device/DeviceRecords.h"

namespace zenta {

// <host directory>Default\<code as %04X>.ini
CString DefaultsFilePath(const CString& hostDirectory, unsigned modelCode);

class DefaultsFile {
 public:
  explicit DefaultsFile(const CString& path) : m_path(path) {}

  // Sets every record from the file as DefaultSetting sends it: network, then each port, then each
  // connection; missing keys take the built-in defaults. Index fields are not touched.
  void ReadAll(DeviceRecords& records) const;
  void ReadNetwork(NetSetting& net) const;

 private:
  CString m_path;
};

}  // namespace zenta
