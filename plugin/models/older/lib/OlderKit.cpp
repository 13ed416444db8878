#include "OlderKit.h"

namespace older {

namespace {
// Ticking the quick setting's box leaves the address and mask as shown; the serial mode stays
// the device's.
constexpr QuickSettingRules kQuickSetting = {false, false};
}  // namespace

OlderKit::OlderKit(const PluginPages& pages, zenta::OperationRules rules)
    : FamilyDialogs(kQuickSetting), m_pages(pages), m_rules(rules) {
  m_rules.writes = zenta::WriteRule::TwoWrites;
}

const SheetPageList& OlderKit::PagesOf(zenta::SheetKind sheet) const {
  switch (sheet) {
    case zenta::SheetKind::Setting1: return m_pages.setting1;
    case zenta::SheetKind::Setting2: return m_pages.setting2;
    case zenta::SheetKind::Status: return m_pages.status;
    case zenta::SheetKind::Batch1: return m_pages.batch1;
    case zenta::SheetKind::Batch2: break;
  }
  return m_pages.batch2;
}

int OlderKit::LeadingPageCount(zenta::SheetKind sheet) const { return PagesOf(sheet).leadingCount; }

std::unique_ptr<CRecordPage> OlderKit::LeadingPage(zenta::SheetKind sheet, int position) const {
  return PagesOf(sheet).leading[position]();
}

// The device has one port: its page has no port index.
std::unique_ptr<CRecordPage> OlderKit::PortPage(zenta::SheetKind sheet, int) const { return PagesOf(sheet).port(); }

}  // namespace older
