#include "exports/DuplicateCheck.h"

#include <windows.h>

#include <vector>

#include "classlib/classlib.h"
#include "device/DuplicatePorts.h"
#include "pages/LineageKit.h"

namespace zenta {

namespace {

// The caption the class library's message box gives (the application's name), as wide text.
std::vector<wchar_t> WideAppName() {
  const CString name = AfxGetAppName();
  const int n = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
  std::vector<wchar_t> wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, name, -1, wide.data(), n);
  return wide;
}

// A literal message is shown through the wide call, so its text reads the same in a session of
// any code page.
void ShowDuplicateMessage(DuplicateMessage message) {
  const LineageKit& lineage = ThisLineage();
  if (message == DuplicateMessage::Literal) {
    MessageBoxW(AfxGetSafeOwner(nullptr), lineage.DuplicateLiteral(), WideAppName().data(), MB_OK);
    return;
  }
  CString text;
  text.LoadString(lineage.Strings().duplicatePort);
  AfxMessageBox(text, MB_OK);
}

}  // namespace

bool StopsOnDuplicatePort(DuplicateRule rule, DuplicateMessage message, const SocketSetting* sockets) {
  if (!HasDuplicate(rule, sockets, ThisModel())) return false;
  ShowDuplicateMessage(message);
  return true;
}

}  // namespace zenta
