/*
 * Supplies the strings and modal dialogs that a resource family's lineages have in common. The web
 * password and Advanced dialogs are run here and hand back their texts only after OK, while the
 * quick setting dialog is returned unopened for the caller to show.
 */
#include "family/FamilyDialogs.h"

#include "family/AdvanceSetting.h"
#include "family/LoginPwd.h"
#include "resource.h"

namespace zenta {

namespace {
#ifdef IDS_DUPLICATE_PORT
constexpr UINT kDuplicatePort = IDS_DUPLICATE_PORT;
#else
constexpr UINT kDuplicatePort = 0;  // the family has no such string: its lineages show a literal
#endif

// Filled by position, so the order must match the fields of FamilyStrings.
constexpr FamilyStrings kStrings{IDS_SETTING_CAPTION, IDS_LOAD_DEFAULT,   IDS_SAVE_DEFAULT,
                                 IDS_DEFAULT_SAVED,   IDS_DEFAULT_SAVE_FAILED, IDS_DEFAULT_PROMPT,
                                 IDS_STATUS_CAPTION,  IDS_BATCH_CAPTION,  kDuplicatePort};
}  // namespace

const FamilyStrings& FamilyDialogs::Strings() const { return kStrings; }

std::unique_ptr<CDialog> FamilyDialogs::QuickSettingDialog(std::unique_ptr<DeviceRecords> records) const {
  auto dialog = std::make_unique<CFastSetting>(nullptr, m_quick);
  // The dialog now owns the records. A caller that kept a reference to them must keep the dialog
  // alive while using it.
  dialog->m_records = std::move(records);
  return dialog;
}

bool FamilyDialogs::AskWebPassword(CString& oldPassword, CString& newPassword) const {
  CLoginPwd dialog(nullptr);
  if (dialog.DoModal() != IDOK) return false;
  oldPassword = dialog.m_oldPassword;
  newPassword = dialog.m_acceptedPassword;
  return true;
}

// A dialog of its own for each click, with no parent window.
bool FamilyDialogs::EditAdvanced(CString& interval, CString& maxFrame) const {
  CAdvanceSetting dialog;
  dialog.m_interval = interval;
  dialog.m_maxFrame = maxFrame;
  if (dialog.DoModal() != IDOK) return false;
  // A cancelled dialog never gets here, so the caller's texts stay as they were.
  interval = dialog.m_interval;
  maxFrame = dialog.m_maxFrame;
  return true;
}

}  // namespace zenta
