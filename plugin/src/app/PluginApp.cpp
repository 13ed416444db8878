#include "app/PluginApp.h"

#include "classlib/file.h"
#include "framework/winsock_session.h"

namespace zenta {

namespace {
constexpr int kArchiveBuffer = 512;
}

CPluginApp::CPluginApp() : CWinApp(nullptr) {}
CPluginApp::~CPluginApp() = default;

// The address conversions of the pages need Winsock; the count keeps a host's own Winsock running.
BOOL CPluginApp::InitInstance() {
  VuWinsockStartup();
  return CWinApp::InitInstance();
}

int CPluginApp::ExitInstance() {
  // At process exit the loader lock is held and the other threads are gone: Winsock is left to
  // the system then, and given back only when the host unloads the plug-in.
  if (!AfxGetStaticModuleState()->m_bProcessTerminating) VuWinsockCleanup();
  return CWinApp::ExitInstance();
}

CString CPluginApp::GetHostDirectory() const {
  char path[260] = {};
  GetModuleFileNameA(nullptr, path, sizeof(path));
  path[sizeof(path) - 1] = '\0';
  CString full(path);
  return full.Left(full.ReverseFind('\\') + 1);
}

bool CPluginApp::LoadDeviceNames() {
  CFile file;
  if (!file.Open(NamesFilePath(), CFile::modeRead | CFile::shareDenyWrite)) return true;
  CArchive ar(&file, CArchive::load, kArchiveBuffer);
  return DeviceNameMap.Serialize(ar);
}

// The map goes into a new file beside "name.dat", which replaces the old one only when it was
// written whole: a failed write keeps every stored name.
void CPluginApp::SaveDeviceNames() {
  const CString path = NamesFilePath();
  const CString fresh = path + ".new";
  CFile file;
  if (!file.Open(fresh, CFile::modeCreate | CFile::modeWrite)) return;
  CArchive ar(&file, CArchive::store, kArchiveBuffer);
  bool complete = DeviceNameMap.Serialize(ar);
  ar.Close();
  complete = complete && ar.Ok() && file.Flush();  // on the disk before it replaces the old file
  file.Close();
  if (!complete || !MoveFileExA(fresh, path, MOVEFILE_REPLACE_EXISTING)) DeleteFileA(fresh);
}

CPluginApp& ThisApp() { return *static_cast<CPluginApp*>(AfxGetStaticModuleState()->m_pCurrentWinApp); }

}  // namespace zenta
