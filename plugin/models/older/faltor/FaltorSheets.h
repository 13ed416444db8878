// Faltor's five sheets, each holding its pages in tab order.
#pragma once
#include "BatchSheet.h"
#include "FaltorPages.h"
#include "SettingSheet.h"
#include "SheetWithPages.h"
#include "StatusSheet.h"

namespace faltor {

// Faltor's defaults file carries "DNS" and the serial mode.
constexpr zenta::DefaultsKeys kDefaultsKeys = {true, true};

class CPropSetting1 : public older::CSheetWithPages<older::CSettingSheet, CSettingInfo1, CSettingNet1, CSettingCOM1> {
 public:
  CPropSetting1(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};

// Its Save Default stores "UseSocket" 0.
class CPropSetting2 : public older::CSheetWithPages<older::CSettingSheet, CSettingInfo2, CSettingNet2, CSettingCOM2> {
 public:
  CPropSetting2(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};

class CPropBatch1 : public older::CSheetWithPages<older::CBatchSheet, CBatchNet1, CBatchCOM1> {
 public:
  CPropBatch1(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};

class CPropBatch2 : public older::CSheetWithPages<older::CBatchSheet, CBatchNet2, CBatchCOM2> {
 public:
  CPropBatch2(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};

class CPropQuery : public older::CSheetWithPages<older::CStatusSheet, CQueryInfo, CQueryNet, CQueryCOM> {
 public:
  CPropQuery(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
};

}  // namespace faltor
