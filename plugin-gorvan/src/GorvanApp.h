// The application object of Gorvan.dll. It keeps the device names, which this plug-in holds only
// in "name.dat" (the device has no name call), and chooses the older class library's prompts.
#pragma once
#include "app/PluginApp.h"

class CGorvanApp : public zenta::CPluginApp {
 public:
  CGorvanApp();
  ~CGorvanApp() override;

  // Overwrites "name.dat" from its start without shortening it: a longer earlier archive leaves
  // its last bytes behind the new one, where no reader of the file looks. Created when missing;
  // a file that cannot be opened is silently skipped.
  void SaveDeviceNames() override;
};
