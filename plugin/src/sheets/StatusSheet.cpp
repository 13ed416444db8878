#include "sheets/StatusSheet.h"

#include <cstring>
#include <new>

#include "profile/ModelProfile.h"
#include "zenta/setting_api.h"

IMPLEMENT_DYNAMIC(CPropQuery, CVuPropertySheet)

BEGIN_MESSAGE_MAP(CPropQuery, CVuPropertySheet)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
template <typename Record>
Record* NewZeroed(int count) {
  Record* records = new (std::nothrow) Record[count];
  if (records) memset(records, 0, sizeof(Record) * static_cast<size_t>(count));
  return records;
}
}  // namespace

CPropQuery::CPropQuery(UINT captionId, CWnd* parent, UINT selectPage) : CVuPropertySheet(captionId, parent, selectPage) {
  m_pages.Build(zenta::SheetKind::Status, *this);
}

CPropQuery::CPropQuery(const char* caption, CWnd* parent, UINT selectPage) : CVuPropertySheet(caption, parent, selectPage) {
  m_pages.Build(zenta::SheetKind::Status, *this);
}

CPropQuery::~CPropQuery() {
  delete[] m_ports;
  delete[] m_sockets;
  delete[] m_net;
}

bool CPropQuery::AllocateRecords() {
  const zenta::ModelProfile& model = zenta::ThisModel();
  m_ports = NewZeroed<zenta::PortStatus>(model.PortSettingCount);
  if (!m_ports) return false;
  m_sockets = NewZeroed<zenta::SocketStatus>(model.SocketCount);
  if (!m_sockets) return false;
  m_net = NewZeroed<zenta::NetStatus>(model.NetCount);
  return m_net != nullptr;
}

bool CPropQuery::ReadStatus(const zenta::DeviceEntry& device, int timeoutMs) {
  const zenta::ModelProfile& model = zenta::ThisModel();
  int netCount = model.NetCount, socketCount = model.SocketCount, portCount = model.PortSettingCount;
  return GetZentaStatus(const_cast<zenta::DeviceEntry*>(&device), m_net, &netCount, m_sockets, &socketCount,
                        m_ports, &portCount, timeoutMs) != 0;
}

void CPropQuery::SetDevice(const zenta::DeviceEntry& entry) {
  memcpy(m_identifier, entry.Identifier, sizeof(m_identifier));
  memcpy(m_name, entry.Name, sizeof(m_name));
  m_name[sizeof(m_name) - 1] = '\0';
  m_pollEntry = zenta::DeviceEntry{};
  memcpy(m_pollEntry.Identifier, m_identifier, sizeof(m_identifier));
}

BOOL CPropQuery::OnInitDialog() {
  BOOL result = CVuPropertySheet::OnInitDialog();
  m_timer = SetTimer(kPollTimerId, static_cast<UINT>(zenta::ThisModel().statusTimerMs));
  return result;
}

void CPropQuery::OnTimer(UINT_PTR id) {
  // A failed poll leaves every page as it is; the next tick tries again.
  if (!ReadStatus(m_pollEntry, zenta::ThisModel().query.poll)) return;
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = static_cast<CVuPropertyPage*>(GetPage(i));
    if (page && page->GetSafeHwnd()) page->ShowRecords();
  }
  CVuPropertySheet::OnTimer(id);
}

void CPropQuery::OnDestroy() {
  if (m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
  CVuPropertySheet::OnDestroy();
}
