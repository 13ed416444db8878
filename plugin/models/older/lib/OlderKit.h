// The kit a plug-in of the older lineage hands the shared code (zenta::ThisLineage()): its page
// classes on each sheet, its family's strings and dialogs, and the lineage's rules: the two-writes
// rule, a quick setting that keeps the device's serial mode and the address controls' contents,
// and what the plug-in says of its defaults keys, of Setting2's Save Default and of a Setting2
// that cannot read the device. The plug-in adds where the edited name goes.
#pragma once
#include <memory>

#include "family/FamilyDialogs.h"
#include "pages/RecordPage.h"

namespace older {

using PageMaker = std::unique_ptr<CRecordPage> (*)();

template <class Page>
std::unique_ptr<CRecordPage> MakePage() {
  return std::make_unique<Page>();
}

// The pages of one sheet in tab order: the leading pages (information and network, or the batch
// network page) and the serial-port page.
struct SheetPageList {
  PageMaker leading[2];
  int leadingCount;
  PageMaker port;
};

struct PluginPages {
  SheetPageList setting1, setting2, status, batch1, batch2;
};

class OlderKit : public zenta::FamilyDialogs {
 public:
  // `rules`: the plug-in's; the write rule is the lineage's two writes whatever it says.
  OlderKit(const PluginPages& pages, zenta::OperationRules rules);

  int LeadingPageCount(zenta::SheetKind sheet) const override;
  std::unique_ptr<CRecordPage> LeadingPage(zenta::SheetKind sheet, int position) const override;
  std::unique_ptr<CRecordPage> PortPage(zenta::SheetKind sheet, int port) const override;
  zenta::OperationRules Operations() const override { return m_rules; }

 private:
  const SheetPageList& PagesOf(zenta::SheetKind sheet) const;

  PluginPages m_pages;
  zenta::OperationRules m_rules;
};

}  // namespace older
