#include "GorvanSheets.h"

#include "profile/ModelProfile.h"

namespace gorvan {

CPropSetting1::CPropSetting1(const char* caption) : older::CSettingSheet(caption, nullptr, 0, kDefaultsKeys, false) {
  AddPage(&m_info);
  AddPage(&m_net);
  AddPage(&m_com);
}

CPropSetting2::CPropSetting2(const char* caption) : older::CSettingSheet(caption, nullptr, 0, kDefaultsKeys, false) {
  AddPage(&m_info);
  AddPage(&m_net);
  AddPage(&m_com);
}

CPropBatch1::CPropBatch1(const char* caption) : older::CBatchSheet(caption, nullptr, 0) {
  AddPage(&m_net);
  AddPage(&m_com);
}

CPropBatch2::CPropBatch2(const char* caption) : older::CBatchSheet(caption, nullptr, 0) {
  AddPage(&m_net);
  AddPage(&m_com);
}

CPropQuery::CPropQuery(const char* caption)
    : older::CStatusSheet(caption, nullptr, 0, zenta::ThisModel().statusTimerMs, zenta::ThisModel().query.poll) {
  AddPage(&m_info);
  AddPage(&m_net);
  AddPage(&m_com);
}

}  // namespace gorvan
