// Gorvan's five sheets: each holds its pages as members, in tab order.
#pragma once
#include "BatchSheet.h"
#include "GorvanPages.h"
#include "SettingSheet.h"
#include "StatusSheet.h"

namespace gorvan {

// Gorvan's defaults file has neither "DNS" nor the serial mode.
constexpr older::DefaultsKeys kDefaultsKeys = {false, false};

// Save Default stores "UseSocket" as the record holds it, on both setting sheets.
class CPropSetting1 : public older::CSettingSheet {
 public:
  explicit CPropSetting1(const char* caption);

 private:
  CSettingInfo1 m_info;
  CSettingNet1 m_net;
  CSettingCOM1 m_com;
};

class CPropSetting2 : public older::CSettingSheet {
 public:
  explicit CPropSetting2(const char* caption);

 private:
  CSettingInfo2 m_info;
  CSettingNet2 m_net;
  CSettingCOM2 m_com;
};

class CPropBatch1 : public older::CBatchSheet {
 public:
  explicit CPropBatch1(const char* caption);

 private:
  CBatchNet1 m_net;
  CBatchCOM1 m_com;
};

class CPropBatch2 : public older::CBatchSheet {
 public:
  explicit CPropBatch2(const char* caption);

 private:
  CBatchNet2 m_net;
  CBatchCOM2 m_com;
};

class CPropQuery : public older::CStatusSheet {
 public:
  explicit CPropQuery(const char* caption);

 private:
  CQueryInfo m_info;
  CQueryNet m_net;
  CQueryCOM m_com;
};

}  // namespace gorvan
