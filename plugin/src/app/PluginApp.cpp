#include "app/PluginApp.h"

#include <utility>
#include <vector>

#include "classlib/file.h"

namespace zenta {

namespace {
constexpr int kArchiveBuffer = 512;
constexpr UINT kDefaultHashSize = 17;

bool IsPrime(UINT n) {
  if (n < 2) return false;
  for (UINT d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

// A hash table about a fifth larger than the pairs it will hold, of a prime size.
UINT HashSizeFor(ULONGLONG pairs) {
  const ULONGLONG wanted = pairs + pairs / 5;
  if (wanted < kDefaultHashSize) return kDefaultHashSize;
  UINT size = wanted > 0x7FFFFFF0u ? 0x7FFFFFF0u : static_cast<UINT>(wanted);
  while (!IsPrime(size)) ++size;
  return size;
}

// Gives the map a hash table sized for `pairs` entries when its own is smaller; the table of a
// map that holds entries is only set while it is empty, so its pairs are taken out and put back.
void SizeHashTableFor(CMapStringToString& map, ULONGLONG pairs) {
  const UINT size = HashSizeFor(pairs);
  if (size <= map.GetHashTableSize()) return;
  std::vector<std::pair<CString, CString>> held;
  held.reserve(static_cast<size_t>(map.GetCount()));
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key, value;
    map.GetNextAssoc(pos, key, value);
    held.emplace_back(key, value);
  }
  map.RemoveAll();
  map.InitHashTable(size);
  for (const auto& pair : held) map.SetAt(pair.first, pair.second);
}
}  // namespace

CPluginApp::CPluginApp() : CWinApp(nullptr) {}
CPluginApp::~CPluginApp() = default;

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
  // The table is sized for what the file brings before its pairs go in: a map with the class
  // library's 17 buckets makes every insert walk long chains once it holds thousands of names.
  // A pair takes at least two bytes, so a damaged count cannot ask for more than the file holds.
  DWORD count = 0;
  if (!ar.ReadCount(count)) return false;
  const ULONGLONG pairsInFile = count < file.GetLength() / 2 ? count : file.GetLength() / 2;
  SizeHashTableFor(DeviceNameMap, static_cast<ULONGLONG>(DeviceNameMap.GetCount()) + pairsInFile);
  return DeviceNameMap.ReadPairs(ar, count);
}

// The map goes into a new file beside "name.dat", which replaces the old one only when it was
// written whole: a failed write keeps every stored name.
void CPluginApp::SaveDeviceNames() {
  const CString path = NamesFilePath();
  const CString fresh = path + ".new";
  CFile file;
  if (!file.Open(fresh, CFile::modeCreate | CFile::modeWrite)) return;
  const bool complete = WriteDeviceNames(file);
  file.Close();
  if (!complete || !MoveFileExA(fresh, path, MOVEFILE_REPLACE_EXISTING)) DeleteFileA(fresh);
}

bool CPluginApp::WriteDeviceNames(CFile& file) {
  CArchive ar(&file, CArchive::store, kArchiveBuffer);
  bool complete = DeviceNameMap.Serialize(ar);
  ar.Close();
  return complete && ar.Ok() && file.Flush();  // on the disk before anything relies on it
}

CPluginApp& ThisApp() { return *static_cast<CPluginApp*>(AfxGetStaticModuleState()->m_pCurrentWinApp); }

}  // namespace zenta
