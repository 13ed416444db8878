/*
 * Chooses the pages that stand before the port pages in each kind of sheet, and passes the edited
 * device name on to be stored. The page count and the page factory must agree.
 */
#include "family/FamilyKit.h"

#include "device/CommitSettings.h"
#include "family/BatchPages.h"
#include "family/SettingPages.h"
#include "family/StatusPages.h"

namespace zenta {

int FamilyKit::LeadingPageCount(SheetKind sheet) const {
  return sheet == SheetKind::Batch1 || sheet == SheetKind::Batch2 ? 1 : 2;
}

// Positions count from 0. On the setting and status sheets any position but 0 gives the network
// page; batch sheets ignore the position.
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

void FamilyKit::StoreName(DeviceEntry& entry, const char (&name)[20], int timeoutMs, CPluginApp& app) const {
  StoreDeviceName(entry, name, timeoutMs, app);
}

}  // namespace zenta
