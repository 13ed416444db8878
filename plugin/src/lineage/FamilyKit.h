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

}  // namespace zenta
