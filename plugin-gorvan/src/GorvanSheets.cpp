/*
 * Passes each sheet's fixed arguments to its base: the setting sheets add the defaults keys, the
 * batch sheets only the caption.
 */
#include "GorvanSheets.h"

#include "profile/ModelProfile.h"

namespace gorvan {

CPropSetting1::CPropSetting1(const char* caption) : CSheetWithPages(caption, nullptr, 0, kDefaultsKeys, false) {}
CPropSetting2::CPropSetting2(const char* caption) : CSheetWithPages(caption, nullptr, 0, kDefaultsKeys, false) {}
CPropBatch1::CPropBatch1(const char* caption) : CSheetWithPages(caption, nullptr, 0) {}
CPropBatch2::CPropBatch2(const char* caption) : CSheetWithPages(caption, nullptr, 0) {}
// Timer and poll settings are read from the model's profile when the sheet is constructed.
CPropQuery::CPropQuery(const char* caption)
    : CSheetWithPages(caption, nullptr, 0, zenta::ThisModel().statusTimerMs, zenta::ThisModel().query.poll) {}

}  // namespace gorvan
