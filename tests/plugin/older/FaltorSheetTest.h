// Faltor's sheets and dialogs through its exports, operated by the UI driver, against a simulated
// device whose first records hold known values.
#pragma once
#include "../SheetFixture.h"

namespace faltortest {

class FaltorSheetTest : public plugintest::SheetTest {
 protected:
  FaltorSheetTest() { dll = "Faltor.dll"; }
  void SetUp() override;

  // The device's first records (the ones Faltor reads), changed and stored back.
  plugintest::SentRecords Device() { return DeviceRecords(); }
  void SetDevice(const std::function<void(zenta::NetSetting&, zenta::SocketSetting&, zenta::PortSetting&)>& change);
};

// The sheet of the running Setting1 or Setting2.
HWND WaitForSheet();
// The tab of a page whose caption (Chinese in both languages) an English session cannot read.
constexpr int kInfoPage = 0, kNetPage = 1, kComPage = 2;
constexpr int kLoadDefaultButton = 100, kSaveDefaultButton = 101;

}  // namespace faltortest
