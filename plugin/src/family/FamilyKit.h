// The part of a lineage's kit that every lineage of one resource family shares: the family's
// strings, the information and network pages, the batch network page, and the quick-setting,
// web-password and Advanced dialogs. The folder's sources are compiled into every lineage library
// against that lineage's family resource.h, so once per lineage: family B's pages twice (first
// generation, four-connection). A lineage derives its kit from this one and adds its port pages.
#pragma once
#include "pages/RecordPage.h"
#include "pages/LineageKit.h"

namespace zenta {

class FamilyKit : public LineageKit {
 public:
  const FamilyStrings& Strings() const override;
  std::unique_ptr<CRecordPage> LeadingPage(SheetKind sheet, int position) const override;
  int LeadingPageCount(SheetKind sheet) const override;
  std::unique_ptr<CDialog> QuickSettingDialog(std::unique_ptr<DeviceRecords> records) const override;
  bool AskWebPassword(CString& oldPassword, CString& newPassword) const override;
  bool EditAdvanced(CString& interval, CString& maxFrame) const override;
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
