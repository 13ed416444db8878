// The network page of the batch sheets, shared by every lineage of a resource family: it numbers
// the devices' addresses from a start address. The port pages come from the lineage.
#pragma once
#include "classlib/classlib.h"
#include "framework/vu_ip_address_ctrl.h"
#include "pages/RecordPage.h"

// Start and end address, mask, gateway, DNS server, or automatic addressing for every device.
class CBatchNet : public CRecordPage {
  DECLARE_DYNAMIC(CBatchNet)
  DECLARE_MESSAGE_MAP()

 public:
  CBatchNet();
  void ShowRecords() override;
  void SaveRecords() override;
  void UpdateControlStates() override;
  // Static addressing that would leave a device unreachable refuses OK with a message, and the
  // sheet stays open on this page.
  BOOL OnApply() override;
  // The end control := the address the last device will get (start with a blank field: unchanged).
  void UpdateEndAddress();

  int m_automatic = 0;  // never loaded from a record: the page opens with it clear
  CVuIPAddressCtrl m_dns;
  CVuIPAddressCtrl m_end;
  CVuIPAddressCtrl m_gateway;
  CVuIPAddressCtrl m_mask;
  CVuIPAddressCtrl m_start;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnAutoIp();
  void OnStartAddressChanged(NMHDR*, LRESULT* result);
};
