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
  VuWinsockCleanup();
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

void CPluginApp::SaveDeviceNames() {
  CFile file;
  if (!file.Open(NamesFilePath(), CFile::modeCreate | CFile::modeWrite)) return;
  WriteDeviceNames(file);
}

void CPluginApp::WriteDeviceNames(CFile& file) {
  CArchive ar(&file, CArchive::store, kArchiveBuffer);
  DeviceNameMap.Serialize(ar);
  ar.Close();
  file.Flush();
  file.Close();
}

CPluginApp& ThisApp() { return *static_cast<CPluginApp*>(AfxGetStaticModuleState()->m_pCurrentWinApp); }

}  // namespace zenta
