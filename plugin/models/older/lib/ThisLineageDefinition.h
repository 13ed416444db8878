// The definition of ThisLineage() from a resource family's symbolic names. A plug-in of the
// lineage includes its family's resource.h and then this file, in one source file of its own.
#pragma once
#include "LineageResources.h"

const older::LineageResources& older::ThisLineage() {
  static const LineageResources resources = {
      IDR_LOCAL_IP_MENU, ID_LOCAL_IP_FIRST,
      IDD_ADVANCE_SETTING, IDC_ADV_INTERVAL, IDC_ADV_MAX_FRAME,
      IDD_FAST_SETTING, IDC_FAST_AUTO_IP, IDC_FAST_ADDRESS, IDC_FAST_MASK,
      IDD_LOGIN_PWD, IDC_PWD_NEW, IDC_PWD_CONFIRM, IDS_PASSWORD_MISMATCH, IDS_PASSWORD_PROMPT,
      IDS_DEFAULT_SAVED, IDS_DEFAULT_SAVE_FAILED, IDS_DEFAULT_PROMPT,
      IDS_NOT_CONNECTED, IDS_CONNECTED,
  };
  return resources;
}
