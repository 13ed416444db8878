// Gorvan's five sheets, each holding its pages in tab order.
#pragma once
#include "BatchSheet.h"
#include "GorvanPages.h"
#include "SettingSheet.h"
#include "SheetWithPages.h"
#include "StatusSheet.h"

namespace gorvan {

// Gorvan's defaults file has neither "DNS" nor the serial mode.
constexpr zenta::DefaultsKeys kDefaultsKeys = {false, false};

// Save Default stores "UseSocket" as the record holds it, on both setting sheets.
class CPropSetting1 : public older::CSheetWithPages<older::CSettingSheet, CSettingInfo1, CSettingNet1, CSettingCOM1> {
 public:
  explicit CPropSetting1(const char* caption);
};

class CPropSetting2 : public older::CSheetWithPages<older::CSettingSheet, CSettingInfo2, CSettingNet2, CSettingCOM2> {
 public:
  explicit CPropSetting2(const char* caption);
};

class CPropBatch1 : public older::CSheetWithPages<older::CBatchSheet, CBatchNet1, CBatchCOM1> {
 public:
  explicit CPropBatch1(const char* caption);
};

class CPropBatch2 : public older::CSheetWithPages<older::CBatchSheet, CBatchNet2, CBatchCOM2> {
 public:
  explicit CPropBatch2(const char* caption);
};

class CPropQuery : public older::CSheetWithPages<older::CStatusSheet, CQueryInfo, CQueryNet, CQueryCOM> {
 public:
  explicit CPropQuery(const char* caption);
};

}  // namespace gorvan
