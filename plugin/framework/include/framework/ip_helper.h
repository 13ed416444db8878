// CIpHelper: this computer's network adapters (IP Helper), for the local-address buttons.
// The adapter list is read at the first GetAdapter call and kept for the object's life.
// GetAdapterCount is the number of network interfaces less one (the loopback interface counts
// there but is not in the adapter list); callers offer positions 0 to count - 1 and skip NULLs.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include "classlib/object.h"

class CIpHelper : public CObject {
 public:
  CIpHelper() = default;
  ~CIpHelper() override;
  CIpHelper(const CIpHelper&) = delete;
  CIpHelper& operator=(const CIpHelper&) = delete;

  // Reads the list again; FALSE (and no list) when it cannot be read.
  BOOL RefreshAdapters();
  // The adapter at a 0-based position of the list; NULL past its end or when it cannot be read.
  PIP_ADAPTER_INFO GetAdapter(int position);
  // The per-adapter information of that position (kept until the next call); NULL on failure.
  PIP_PER_ADAPTER_INFO QueryPerAdapterInfo(int position);
  // GetNumberOfInterfaces - 1; 0 when that call fails.
  int GetAdapterCount() const;

 private:
  void FreeAdapters();
  PIP_ADAPTER_INFO m_adapters = nullptr;
  PIP_PER_ADAPTER_INFO m_perAdapter = nullptr;
};
