/*
 * Carries the two Advanced texts between the dialog's edit boxes and the members its caller fills
 * and reads.
 */
#include "family/AdvanceSetting.h"

#include "resource.h"

IMPLEMENT_DYNAMIC(CAdvanceSetting, CDialog)

CAdvanceSetting::CAdvanceSetting() : CDialog(IDD_ADVANCE_SETTING, nullptr) {}

void CAdvanceSetting::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_ADV_INTERVAL, m_interval);
  DDX_Text(dx, IDC_ADV_MAX_FRAME, m_maxFrame);
}
