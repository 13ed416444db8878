/*
 * Holds a plug-in DLL loaded for the object's lifetime and calls its DefaultSetting export
 * directly; a missing export fails the test at the call.
 */
#include "PluginUnderTest.h"

#include <gtest/gtest.h>

namespace plugintest {

PluginUnderTest::PluginUnderTest(const char* dll) {
  m_module = LoadLibraryA(dll);
  EXPECT_NE(m_module, nullptr) << dll << " error " << GetLastError();
  if (m_module) m_defaultSetting = reinterpret_cast<Operation>(GetProcAddress(m_module, "DefaultSetting"));
}

PluginUnderTest::~PluginUnderTest() {
  if (m_module) FreeLibrary(m_module);
}

void PluginUnderTest::DefaultSetting(zenta::DeviceEntry* entry) {
  ASSERT_NE(m_defaultSetting, nullptr);
  m_defaultSetting(entry);
}

}  // namespace plugintest
