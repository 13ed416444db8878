/*
 * Keeps a status sheet current by polling the device on a window timer. The identity and records
 * have to be set up before the sheet opens, because each tick reads into those records and then
 * redraws the pages that have a window.
 */
#include "sheets/StatusSheet.h"

#include <cstring>

#include "profile/ModelProfile.h"

IMPLEMENT_DYNAMIC(CPropQuery, CVuPropertySheet)

BEGIN_MESSAGE_MAP(CPropQuery, CVuPropertySheet)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPropQuery::CPropQuery(UINT captionId, CWnd* parent, UINT selectPage) : CVuPropertySheet(captionId, parent, selectPage) {
  m_pages.Build(zenta::SheetKind::Status, *this, *this);
}

CPropQuery::CPropQuery(const char* caption, CWnd* parent, UINT selectPage) : CVuPropertySheet(caption, parent, selectPage) {
  m_pages.Build(zenta::SheetKind::Status, *this, *this);
}

CPropQuery::~CPropQuery() = default;

bool CPropQuery::AllocateRecords() {
  m_records = std::make_unique<zenta::StatusRecords>(zenta::ThisModel());
  return m_records->Valid();
}

// Returns false when AllocateRecords has not run, so a tick without records changes nothing.
bool CPropQuery::ReadStatus(const zenta::DeviceEntry& device, int timeoutMs) {
  return m_records && m_records->Read(device, timeoutMs);
}

zenta::SheetRecords CPropQuery::Records() {
  zenta::SheetRecords records;
  // Pages see null rather than a partly allocated set of records.
  records.status = m_records && m_records->Valid() ? m_records.get() : nullptr;
  records.deviceInfo = &m_deviceInfo;
  records.name = &m_name;
  records.identifier = &m_identifier;
  return records;
}

// The identifier is copied as 20 raw bytes, while the name is cut to 19 characters plus a
// terminator.
void CPropQuery::SetDevice(const zenta::DeviceEntry& entry) {
  memcpy(m_identifier, entry.Identifier, sizeof(m_identifier));
  memcpy(m_name, entry.Name, sizeof(m_name));
  m_name[sizeof(m_name) - 1] = '\0';
  m_pollEntry = zenta::DeviceEntry{};
  memcpy(m_pollEntry.Identifier, m_identifier, sizeof(m_identifier));
}

BOOL CPropQuery::OnInitDialog() {
  BOOL result = CVuPropertySheet::OnInitDialog();
  // A failed SetTimer leaves m_timer at 0, which OnDestroy takes as nothing to stop.
  m_timer = SetTimer(kPollTimerId, static_cast<UINT>(zenta::ThisModel().statusTimerMs));
  return result;
}

void CPropQuery::OnTimer(UINT_PTR id) {
  // A failed poll leaves every page as it is; the next tick tries again.
  if (!ReadStatus(m_pollEntry, zenta::ThisModel().query.poll)) return;
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = static_cast<CVuPropertyPage*>(GetPage(i));
    // Pages without a window have no controls to fill, so they are skipped.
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
