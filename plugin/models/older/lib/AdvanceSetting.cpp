/*
 * Moves the two Advanced values between edits and strings in both directions, without converting
 * them to numbers or checking a range.
 */
#include "AdvanceSetting.h"

#include "LineageResources.h"

namespace older {

IMPLEMENT_DYNAMIC(CAdvanceSetting, CDialog)

CAdvanceSetting::CAdvanceSetting() : CDialog(ThisLineage().advancedDialog, nullptr) {}

void CAdvanceSetting::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, ThisLineage().advancedInterval, m_interval);
  DDX_Text(dx, ThisLineage().advancedMaxFrame, m_maxFrame);
}

}  // namespace older
