// The page base (COlderPropertyPage) and the record sheets of the older single-port lineage.
//
// A page of this lineage fills its controls from its sheet's records in its own OnInitDialog and
// writes them back in its own OnOK; the status pages show the records in OnInitDialog and in
// ShowRecords. Of the framework page's hooks only ShowRecords and OnSheetButton are used: the
// sheet's extra button 0 reloads a page from the records, 1 stores the page into them. The page
// has no port index and no title, so its tab shows its template's caption.
#pragma once
#include <memory>

#include "framework/vu_property_page.h"
#include "framework/vu_property_sheet.h"
#include "zenta/records.h"

namespace older {

class COlderPropertyPage : public ::CVuPropertyPage {
  DECLARE_DYNAMIC(COlderPropertyPage)

 public:
  explicit COlderPropertyPage(UINT templateId) : ::CVuPropertyPage(templateId) {}

 protected:
  // The parent sheet when it is of class Sheet, else nullptr.
  template <typename Sheet>
  Sheet* SheetAs() const {
    if (!GetSafeHwnd()) return nullptr;
    return dynamic_cast<Sheet*>(GetParent());
  }
};

// A sheet that owns one device's connection and serial records (the batch sheets: shared by every
// device) and one network record per device. The export allocates them (zero-filled).
class CRecordSheet : public CVuPropertySheet {
  DECLARE_DYNAMIC(CRecordSheet)

 public:
  CRecordSheet(const char* caption, CWnd* parent, UINT selectPage) : CVuPropertySheet(caption, parent, selectPage) {}

  // Allocates `netCount` network records and one connection and one serial record, all zeroed;
  // false (nothing kept) when a size overflows or an allocation fails.
  bool AllocateRecords(int netCount);

  zenta::NetSetting* Net() { return m_net.get(); }
  zenta::SocketSetting* Socket() { return m_socket.get(); }
  zenta::PortSetting* Port() { return m_port.get(); }
  int NetCount() const { return m_netCount; }

  // Batch sheets: the number of devices of the batch; -1 on a setting sheet.
  virtual int BatchDevices() const { return -1; }

 private:
  std::unique_ptr<zenta::NetSetting[]> m_net;
  std::unique_ptr<zenta::SocketSetting> m_socket;
  std::unique_ptr<zenta::PortSetting> m_port;
  int m_netCount = 0;
};

}  // namespace older
