// The plug-in loaded as the host loads it.
#pragma once
#include <windows.h>

#include <string>

#include "zenta/records.h"

namespace plugintest {

class PluginUnderTest {
 public:
  explicit PluginUnderTest(const char* dll);
  ~PluginUnderTest();
  void DefaultSetting(zenta::DeviceEntry* entry);

 private:
  HMODULE m_module = nullptr;
  using Operation = void(__stdcall*)(zenta::DeviceEntry*);
  Operation m_defaultSetting = nullptr;
};

}  // namespace plugintest
