// The application object shared by every plug-in model: the device-name map and the names file
// "name.dat" beside the host program. Each deliverable derives its own named class from it.
#pragma once
#include "classlib/app.h"
#include "classlib/collections.h"
#include "classlib/file.h"

namespace zenta {

class CPluginApp : public CWinApp {
 public:
  CPluginApp();
  ~CPluginApp() override;

  // Directory of the host program's executable with its trailing backslash ("" without one).
  CString GetHostDirectory() const;
  // Merges "name.dat" into DeviceNameMap; a missing file changes nothing, a damaged one keeps the
  // pairs read before the damage. Returns false when the file was damaged.
  bool LoadDeviceNames();
  // Replaces "name.dat" with the whole map, only once the whole map was written; a file that
  // cannot be written is silently skipped and the old one stays.
  virtual void SaveDeviceNames();
  CString NamesFilePath() const { return GetHostDirectory() + "name.dat"; }

  CMapStringToString DeviceNameMap{10};

 protected:
  // Writes the whole map through an archive into an open file, from its current position, and
  // flushes it; false when any of it could not be written.
  bool WriteDeviceNames(CFile& file);
};

// The plug-in's application object.
CPluginApp& ThisApp();

}  // namespace zenta
