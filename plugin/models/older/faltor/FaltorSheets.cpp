#include "FaltorSheets.h"

#include "profile/ModelProfile.h"

namespace faltor {

CPropSetting1::CPropSetting1(const char* caption, CWnd* parent, UINT selectPage)
    : older::CSettingSheet(caption, parent, selectPage, kDefaultsKeys, false) {
  AddPage(&m_info);
  AddPage(&m_net);
  AddPage(&m_com);
}

CPropSetting2::CPropSetting2(const char* caption, CWnd* parent, UINT selectPage)
    : older::CSettingSheet(caption, parent, selectPage, kDefaultsKeys, true) {
  AddPage(&m_info);
  AddPage(&m_net);
  AddPage(&m_com);
}

CPropBatch1::CPropBatch1(const char* caption, CWnd* parent, UINT selectPage)
    : older::CBatchSheet(caption, parent, selectPage) {
  AddPage(&m_net);
  AddPage(&m_com);
}

CPropBatch2::CPropBatch2(const char* caption, CWnd* parent, UINT selectPage)
    : older::CBatchSheet(caption, parent, selectPage) {
  AddPage(&m_net);
  AddPage(&m_com);
}

CPropQuery::CPropQuery(const char* caption, CWnd* parent, UINT selectPage)
    : older::CStatusSheet(caption, parent, selectPage, zenta::ThisModel().statusTimerMs,
                          zenta::ThisModel().query.poll) {
  AddPage(&m_info);
  AddPage(&m_net);
  AddPage(&m_com);
}

}  // namespace faltor
