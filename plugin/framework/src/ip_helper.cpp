/*
 * Fetches the adapter list and one adapter's details from the IP Helper API into malloc buffers
 * that the object owns. GetAdapter loads the list on first use and then serves the stored copy
 * until RefreshAdapters replaces it. Returned pointers point into these buffers, so a refresh, or
 * the next QueryPerAdapterInfo for the details, ends their life.
 */
#include "framework/ip_helper.h"

#include <cstdlib>

CIpHelper::~CIpHelper() {
  FreeAdapters();
  free(m_perAdapter);
}

void CIpHelper::FreeAdapters() {
  free(m_adapters);
  m_adapters = nullptr;
}

BOOL CIpHelper::RefreshAdapters() {
  FreeAdapters();
  ULONG size = 0;
  // Called without a buffer, the function fails and only reports the size needed, so its result is
  // ignored.
  GetAdaptersInfo(nullptr, &size);
  if (size == 0) return FALSE;
  PIP_ADAPTER_INFO list = static_cast<PIP_ADAPTER_INFO>(malloc(size));
  if (!list) return FALSE;
  if (GetAdaptersInfo(list, &size) != NO_ERROR) {
    free(list);
    return FALSE;
  }
  m_adapters = list;
  return TRUE;
}

PIP_ADAPTER_INFO CIpHelper::GetAdapter(int position) {
  if (!m_adapters && !RefreshAdapters()) return nullptr;
  if (position < 0) return nullptr;
  PIP_ADAPTER_INFO a = m_adapters;
  // A position past the end of the list runs into the null link and gives nullptr.
  for (int i = 0; a && i < position; ++i) a = a->Next;
  return a;
}

PIP_PER_ADAPTER_INFO CIpHelper::QueryPerAdapterInfo(int position) {
  free(m_perAdapter);
  m_perAdapter = nullptr;
  PIP_ADAPTER_INFO adapter = GetAdapter(position);
  if (!adapter) return nullptr;
  ULONG size = 0;
  GetPerAdapterInfo(adapter->Index, nullptr, &size);
  if (size == 0) return nullptr;
  PIP_PER_ADAPTER_INFO info = static_cast<PIP_PER_ADAPTER_INFO>(malloc(size));
  if (!info) return nullptr;
  if (GetPerAdapterInfo(adapter->Index, info, &size) != NO_ERROR) {
    free(info);
    return nullptr;
  }
  m_perAdapter = info;
  return m_perAdapter;
}

int CIpHelper::GetAdapterCount() const {
  DWORD count = 0;
  if (GetNumberOfInterfaces(&count) != NO_ERROR) return 0;
  // The interface count includes the loopback interface, which is left out: 3 interfaces give 2,
  // and 0 stays 0 instead of becoming -1.
  return count > 0 ? static_cast<int>(count) - 1 : 0;
}
