// SetWebPwd: ask for the new web login password twice and set it on the device.
#include <cstring>

#include "exports/Operations.h"
#include "profile/ModelProfile.h"
#include "pages/LineageKit.h"
#include "zenta/setting_api.h"

namespace zenta {

namespace {
// A password text in the 20-byte buffer the device library takes (at most 16 characters).
void CopyPassword(char (&buffer)[20], const CString& text) {
  memset(buffer, 0, sizeof(buffer));
  strncpy(buffer, text, kMaxWebPasswordChars);
}
}  // namespace

void RunSetWebPwd(DeviceEntry& entry, CPluginApp&) {
  CString oldText, newText;
  if (!ThisLineage().AskWebPassword(oldText, newText)) {
    entry.Result = -2;
    return;
  }
  char oldPassword[20], newPassword[20];
  CopyPassword(oldPassword, oldText);
  CopyPassword(newPassword, newText);
  entry.Result = SetWebPassword(&entry, oldPassword, newPassword, ThisModel().webPasswordTimeout) ? 1 : 0;
}

}  // namespace zenta
