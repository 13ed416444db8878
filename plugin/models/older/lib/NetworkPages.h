// The network pages of the lineage: the setting sheets' page over the device's network record,
// and the batch sheets' page that numbers the devices' addresses from a start address.
#pragma once
#include "OlderPage.h"
#include "framework/vu_ip_address_ctrl.h"

namespace older {

// Control ids; dns 0 where the page has no DNS control.
struct NetPageControls {
  int autoIp;
  int address;
  int mask;
  int gateway;
  int dns;
};

class CNetworkPage : public COlderPropertyPage {
  DECLARE_DYNAMIC(CNetworkPage)

 public:
  CNetworkPage(UINT templateId, const NetPageControls& controls);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSheetButton(int index) override;

  int m_automatic = 0;
  CVuIPAddressCtrl m_address, m_mask, m_gateway, m_dns;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  bool Show();
  bool Save();
  void OnAutoIp();
  // The settings sheet's network record; nullptr without one.
  zenta::NetSetting* Net() const;

  const NetPageControls& m_ids;
};

struct BatchNetControls {
  int autoIp;
  int start;
  int end;
  int mask;
  int gateway;
  int dns;  // 0: none
};

class CBatchNetPage : public COlderPropertyPage {
  DECLARE_DYNAMIC(CBatchNetPage)

 public:
  // `endAlsoRecomputes`: a change of the end address is replaced at once by the computed one.
  CBatchNetPage(UINT templateId, const BatchNetControls& controls, bool endAlsoRecomputes);

  BOOL OnInitDialog() override;
  // Static addressing that would leave a device unreachable refuses OK with a message, and the
  // sheet stays open on this page.
  BOOL OnApply() override;
  void OnOK() override;

  // The end control := the last usable address when the batch's devices count on from the start
  // address; nothing while a field of the start address is blank.
  void UpdateEndAddress();

  int m_automatic = 0;
  CVuIPAddressCtrl m_start, m_end, m_mask, m_gateway, m_dns;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
  void OnAutoIp();

  const BatchNetControls& m_ids;
  bool m_endAlsoRecomputes;
};

}  // namespace older
