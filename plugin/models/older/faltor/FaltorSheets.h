// Faltor's five sheets: each holds its pages as members, in tab order.
#pragma once
#include "BatchSheet.h"
#include "FaltorPages.h"
#include "SettingSheet.h"
#include "StatusSheet.h"

namespace faltor {

// Faltor's defaults file carries "DNS" and the serial mode.
constexpr older::DefaultsKeys kDefaultsKeys = {true, true};

class CPropSetting1 : public older::CSettingSheet {
 public:
  CPropSetting1(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

 private:
  CSettingInfo1 m_info;
  CSettingNet1 m_net;
  CSettingCOM1 m_com;
};

// Its Save Default stores "UseSocket" 0.
class CPropSetting2 : public older::CSettingSheet {
 public:
  CPropSetting2(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

 private:
  CSettingInfo2 m_info;
  CSettingNet2 m_net;
  CSettingCOM2 m_com;
};

class CPropBatch1 : public older::CBatchSheet {
 public:
  CPropBatch1(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

 private:
  CBatchNet1 m_net;
  CBatchCOM1 m_com;
};

class CPropBatch2 : public older::CBatchSheet {
 public:
  CPropBatch2(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

 private:
  CBatchNet2 m_net;
  CBatchCOM2 m_com;
};

class CPropQuery : public older::CStatusSheet {
 public:
  CPropQuery(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

 private:
  CQueryInfo m_info;
  CQueryNet m_net;
  CQueryCOM m_com;
};

}  // namespace faltor
