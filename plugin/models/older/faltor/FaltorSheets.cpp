/*
 * Builds Faltor's sheets by passing caption, parent and first page to CSheetWithPages, whose
 * template arguments already fix the pages.
 */
#include "FaltorSheets.h"

#include "profile/ModelProfile.h"

namespace faltor {

CPropSetting1::CPropSetting1(const char* caption, CWnd* parent, UINT selectPage)
    : CSheetWithPages(caption, parent, selectPage, kDefaultsKeys, false) {}

// The final true selects the "UseSocket" 0 rule for Save Default.
CPropSetting2::CPropSetting2(const char* caption, CWnd* parent, UINT selectPage)
    : CSheetWithPages(caption, parent, selectPage, kDefaultsKeys, true) {}

CPropBatch1::CPropBatch1(const char* caption, CWnd* parent, UINT selectPage)
    : CSheetWithPages(caption, parent, selectPage) {}

CPropBatch2::CPropBatch2(const char* caption, CWnd* parent, UINT selectPage)
    : CSheetWithPages(caption, parent, selectPage) {}

// Both timing values are read from the model profile at construction.
CPropQuery::CPropQuery(const char* caption, CWnd* parent, UINT selectPage)
    : CSheetWithPages(caption, parent, selectPage, zenta::ThisModel().statusTimerMs, zenta::ThisModel().query.poll) {}

}  // namespace faltor
