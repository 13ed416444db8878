// The part of a lineage's kit that every lineage of one resource family shares: the family's
// strings and dialogs (FamilyDialogs), the information and network pages and the batch network
// page; the name edited on the settings sheet goes to the device. The folder's sources are
// compiled into every lineage library against that lineage's family resource.h, so once per
// lineage: family B's pages twice (first generation, four-connection); the older lineage's models
// compile only FamilyDialogs and its dialogs. A lineage derives its kit from this one and adds its
// port pages.
#pragma once
#include "family/FamilyDialogs.h"
#include "pages/RecordPage.h"

namespace zenta {

class FamilyKit : public FamilyDialogs {
 public:
  std::unique_ptr<CRecordPage> LeadingPage(SheetKind sheet, int position) const override;
  int LeadingPageCount(SheetKind sheet) const override;
  void StoreName(DeviceEntry& entry, const char (&name)[20], int timeoutMs, CPluginApp& app) const override;
};

// The port page of `sheet` from a lineage's four setting and batch page classes, and its status
// page made by `status`.
template <typename Setting1Page, typename Setting2Page, typename Batch1Page, typename Batch2Page, typename StatusPage>
std::unique_ptr<CRecordPage> PortPageOf(SheetKind sheet, int port, StatusPage status) {
  switch (sheet) {
    case SheetKind::Setting1: return std::make_unique<Setting1Page>(port);
    case SheetKind::Setting2: return std::make_unique<Setting2Page>(port);
    case SheetKind::Status: return status(port);
    case SheetKind::Batch1: return std::make_unique<Batch1Page>(port);
    case SheetKind::Batch2: break;
  }
  return std::make_unique<Batch2Page>(port);
}

}  // namespace zenta
