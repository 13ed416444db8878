// The part of a lineage's kit that every lineage of one resource family shares: the family's
// strings, the information and network pages, the batch network page, and the quick-setting,
// web-password and Advanced dialogs. Compiled once per family against its resource.h; a lineage
// derives from it and adds its port pages.
#pragma once
#include "lineage/LineageKit.h"

namespace zenta {

class FamilyKit : public LineageKit {
 public:
  const FamilyStrings& Strings() const override;
  std::unique_ptr<CVuPropertyPage> LeadingPage(SheetKind sheet, int position) const override;
  int LeadingPageCount(SheetKind sheet) const override;
  std::unique_ptr<CDialog> QuickSettingDialog(std::unique_ptr<DeviceRecords> records) const override;
  bool AskWebPassword(CString& oldPassword, CString& newPassword) const override;
  bool EditAdvanced(CString& interval, CString& maxFrame) const override;
};

// A lineage whose five port-page classes (Setting1, Setting2, status, BatchSetting1,
// BatchSetting2) each take the port index: the family's pages and those.
template <class Setting1Page, class Setting2Page, class StatusPage, class Batch1Page, class Batch2Page>
class PortPageKit : public FamilyKit {
 public:
  std::unique_ptr<CVuPropertyPage> PortPage(SheetKind sheet, int port) const override {
    switch (sheet) {
      case SheetKind::Setting1: return std::make_unique<Setting1Page>(port);
      case SheetKind::Setting2: return std::make_unique<Setting2Page>(port);
      case SheetKind::Status: return std::make_unique<StatusPage>(port);
      case SheetKind::Batch1: return std::make_unique<Batch1Page>(port);
      case SheetKind::Batch2: break;
    }
    return std::make_unique<Batch2Page>(port);
  }
};

}  // namespace zenta
