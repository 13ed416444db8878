#include "family/FamilyKit.h"

#include "family/BatchPages.h"
#include "family/AdvanceSetting.h"
#include "family/FastSetting.h"
#include "resource.h"
#include "family/SettingPages.h"
#include "family/StatusPages.h"
#include "family/LoginPwd.h"

namespace zenta {

namespace {
#ifdef IDS_DUPLICATE_PORT
constexpr UINT kDuplicatePort = IDS_DUPLICATE_PORT;
#else
constexpr UINT kDuplicatePort = 0;  // the family has no such string: its lineages show a literal
#endif

constexpr FamilyStrings kStrings{IDS_SETTING_CAPTION, IDS_LOAD_DEFAULT,   IDS_SAVE_DEFAULT,
                                 IDS_DEFAULT_SAVED,   IDS_DEFAULT_SAVE_FAILED, IDS_DEFAULT_PROMPT,
                                 IDS_STATUS_CAPTION,  IDS_BATCH_CAPTION,  kDuplicatePort};
}  // namespace

const FamilyStrings& FamilyKit::Strings() const { return kStrings; }

int FamilyKit::LeadingPageCount(SheetKind sheet) const {
  return sheet == SheetKind::Batch1 || sheet == SheetKind::Batch2 ? 1 : 2;
}

std::unique_ptr<CRecordPage> FamilyKit::LeadingPage(SheetKind sheet, int position) const {
  switch (sheet) {
    case SheetKind::Setting1:
    case SheetKind::Setting2:
      if (position == 0) return std::make_unique<CSettingInfo>();
      return std::make_unique<CSettingNet>();
    case SheetKind::Status:
      if (position == 0) return std::make_unique<CQueryInfo>();
      return std::make_unique<CQueryNet>();
    case SheetKind::Batch1:
    case SheetKind::Batch2:
      break;
  }
  return std::make_unique<CBatchNet>();
}

std::unique_ptr<CDialog> FamilyKit::QuickSettingDialog(std::unique_ptr<DeviceRecords> records) const {
  auto dialog = std::make_unique<CFastSetting>(nullptr);
  dialog->m_records = std::move(records);
  return dialog;
}

bool FamilyKit::AskWebPassword(CString& oldPassword, CString& newPassword) const {
  CLoginPwd dialog(nullptr);
  if (dialog.DoModal() != IDOK) return false;
  oldPassword = dialog.m_oldPassword;
  newPassword = dialog.m_acceptedPassword;
  return true;
}

// A dialog of its own for each click, with no parent window.
bool FamilyKit::EditAdvanced(CString& interval, CString& maxFrame) const {
  CAdvanceSetting dialog;
  dialog.m_interval = interval;
  dialog.m_maxFrame = maxFrame;
  if (dialog.DoModal() != IDOK) return false;
  interval = dialog.m_interval;
  maxFrame = dialog.m_maxFrame;
  return true;
}

}  // namespace zenta
