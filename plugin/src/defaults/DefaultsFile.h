// The model's defaults file "<host>\Default\<ModelCode %04X>.ini" and its mapping onto the
// device records: sections "Network", "COM<p>" per port and "Socket<k>" per connection (unnumbered
// "COM" and "Socket" where the profile says so). One key table serves reading and writing; a model
// whose file lacks some of the keys says which in DefaultsKeys.
#pragma once
#include "classlib/strings.h"
#include "device/DeviceRecords.h"
#include "profile/ModelProfile.h"

namespace zenta {

// <host directory>Default\<code as %04X>.ini
CString DefaultsFilePath(const CString& hostDirectory, unsigned modelCode);

// The keys that not every model's file has; a key a model lacks is neither read nor written, and
// its record field keeps what it held.
struct DefaultsKeys {
  bool dns = true;         // "Network" "DNS"
  bool serialMode = true;  // "COM" "WorkMode" (the serial mode)
};

class DefaultsFile {
 public:
  DefaultsFile(const CString& path, const ModelProfile& model, DefaultsKeys keys = {})
      : m_path(path), m_model(&model), m_keys(keys) {}

  // Missing keys take the built-in defaults. Index fields are not touched.
  void ReadNetwork(NetSetting& net) const;
  void ReadPort(int port, PortSetting& record) const;
  // Connection record k (its section number); the default peer and device port depend on k.
  void ReadSocket(int k, SocketSetting& record) const;
  // Every record as DefaultSetting sends it: network, each port, each connection.
  void ReadAll(DeviceRecords& records) const;

  // Save Default writes "Network" "UseStaticIp" first (its result decides the message shown),
  // then the rest. `useSocketAsZero`: the reduced sheet stores "UseSocket" 0 for every connection.
  bool SaveStaticFlag(const NetSetting& net) const;
  void SaveRest(const NetSetting* net, const PortSetting* ports, const SocketSetting* sockets,
                bool useSocketAsZero) const;

 private:
  CString ComSection(int port) const;
  CString SocketSection(int k) const;

  CString m_path;
  const ModelProfile* m_model;
  DefaultsKeys m_keys;
};

}  // namespace zenta
