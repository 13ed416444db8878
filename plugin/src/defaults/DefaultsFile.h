// The model's defaults file "<host>\Default\<ModelCode %04X>.ini" and its mapping onto the
// device records (second-generation sections "Network", "COM%d", "Socket%d").
#pragma once
#include "classlib/strings.h"
#include "device/DeviceRecords.h"
#include "profile/ModelProfile.h"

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

  // Load Default of the settings sheets: network, then each port (its index set first), then
  // each connection (its indexes set first), in the sheet's key order. A null array is skipped.
  void LoadIntoSheet(NetSetting* net, PortSetting* ports, SocketSetting* sockets, const ModelProfile& model) const;

  // Save Default writes "Network" "UseStaticIp" first (its result decides the message shown),
  // then the rest. `useSocketAsZero`: the reduced sheet stores "UseSocket" 0 for every connection.
  bool SaveStaticFlag(const NetSetting& net) const;
  void SaveRest(const NetSetting* net, const PortSetting* ports, const SocketSetting* sockets,
                const ModelProfile& model, bool useSocketAsZero) const;

 private:
  CString m_path;
};

}  // namespace zenta
