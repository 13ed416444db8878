/*
 * Polls one device on a window timer and refreshes the open status pages after a successful
 * reading. AllocateRecords and SetDevice have to come before the dialog opens, because
 * OnInitDialog starts the timer and each tick reads into those records with the entry SetDevice
 * prepared. OnDestroy stops the timer while the window still exists.
 */
#include "StatusSheet.h"

#include <cstring>
#include <new>

#include "framework/vu_property_page.h"
#include "zenta/setting_api.h"

namespace older {

IMPLEMENT_DYNAMIC(CStatusSheet, CVuPropertySheet)

BEGIN_MESSAGE_MAP(CStatusSheet, CVuPropertySheet)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CStatusSheet::CStatusSheet(const char* caption, CWnd* parent, UINT selectPage, int periodMs, int pollTimeoutMs)
    : CVuPropertySheet(caption, parent, selectPage), m_periodMs(periodMs), m_pollTimeoutMs(pollTimeoutMs) {}

// A failed allocation leaves a null pointer and returns false instead of throwing.
bool CStatusSheet::AllocateRecords() {
  m_port.reset(new (std::nothrow) zenta::PortStatus());
  m_socket.reset(new (std::nothrow) zenta::SocketStatus());
  m_net.reset(new (std::nothrow) zenta::NetStatus());
  return m_port && m_socket && m_net;
}

bool CStatusSheet::ReadStatus(zenta::DeviceEntry& device, int timeoutMs) {
  // Each buffer holds one record, and the counts passed along say so.
  int netCount = 1, socketCount = 1, portCount = 1;
  return GetZentaStatus(&device, m_net.get(), &netCount, m_socket.get(), &socketCount, m_port.get(), &portCount,
                        timeoutMs) != 0;
}

void CStatusSheet::SetDevice(const zenta::DeviceEntry& entry) {
  memcpy(m_identifier, entry.Identifier, sizeof(m_identifier));
  memcpy(m_name, entry.Name, sizeof(m_name));
  // The name is ended by force in case the source fills the whole array; the identifier is copied
  // as plain bytes.
  m_name[sizeof(m_name) - 1] = '\0';
  m_pollEntry = zenta::DeviceEntry{};
  memcpy(m_pollEntry.Identifier, m_identifier, sizeof(m_identifier));
}

BOOL CStatusSheet::OnInitDialog() {
  BOOL result = CVuPropertySheet::OnInitDialog();
  m_timer = SetTimer(kPollTimerId, static_cast<UINT>(m_periodMs));
  return result;
}

void CStatusSheet::OnTimer(UINT_PTR id) {
  // A failed poll leaves every page as it is; the next tick tries again.
  if (!ReadStatus(m_pollEntry, m_pollTimeoutMs)) return;
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = dynamic_cast<::CVuPropertyPage*>(GetPage(i));
    // A page not opened yet has no window and is passed over; it shows the records when it opens.
    if (page && page->GetSafeHwnd()) page->ShowRecords();
  }
  CVuPropertySheet::OnTimer(id);
}

void CStatusSheet::OnDestroy() {
  if (m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
  CVuPropertySheet::OnDestroy();
}

}  // namespace older
