// The part of a lineage's kit that every lineage of one resource family shares, whatever its
// pages: the family's strings and the quick-setting, web-password and Advanced dialogs. Compiled
// once per lineage against its family's resource.h (the older lineage: once per model).
#pragma once
#include "family/FastSetting.h"
#include "pages/LineageKit.h"

namespace zenta {

class FamilyDialogs : public LineageKit {
 public:
  explicit FamilyDialogs(QuickSettingRules quick = {}) : m_quick(quick) {}

  const FamilyStrings& Strings() const override;
  std::unique_ptr<CDialog> QuickSettingDialog(std::unique_ptr<DeviceRecords> records) const override;
  bool AskWebPassword(CString& oldPassword, CString& newPassword) const override;
  bool EditAdvanced(CString& interval, CString& maxFrame) const override;

 private:
  QuickSettingRules m_quick;
};

}  // namespace zenta
