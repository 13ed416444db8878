/*
 * Maps the three records of one device onto the shared defaults engine, with port and connection
 * index 0 throughout.
 */
#include "DefaultsKeys.h"

#include <cstring>

#include "profile/ModelProfile.h"

namespace older {

OlderDefaultsFile::OlderDefaultsFile(const CString& path, DefaultsKeys keys)
    : m_file(path, zenta::ThisModel()), m_keys(keys) {}

void OlderDefaultsFile::Read(const DefaultsRecords& r) const {
  if (r.net) {
    // ReadNetwork may overwrite DNS, so the old bytes are saved first and put back if the key is
    // excluded.
    char dns[sizeof(r.net->DNS)];
    memcpy(dns, r.net->DNS, sizeof(dns));
    m_file.ReadNetwork(*r.net);
    if (!m_keys.dns) memcpy(r.net->DNS, dns, sizeof(dns));
  }
  if (r.port) {
    // Same pattern: with the key excluded, a mode of 2 is still 2 afterwards.
    const int serialMode = r.port->WorkMode;
    m_file.ReadPort(0, *r.port);
    if (!m_keys.serialMode) r.port->WorkMode = serialMode;
  }
  if (r.socket) m_file.ReadSocket(0, *r.socket);
}

bool OlderDefaultsFile::WriteStaticFlag(const zenta::NetSetting& net) const { return m_file.SaveStaticFlag(net); }

void OlderDefaultsFile::WriteRest(const DefaultsRecords& r, bool useSocketAsZero) const {
  m_file.SaveRest(r.net, r.port, r.socket, useSocketAsZero);
}

}  // namespace older
