/*
 * Ties the dialog controls of four port pages to the fields of one port with four connections.
 * Each page hands CSerialPortPage a template, a binding table and a dialog kind; one table serves
 * both a settings page and its batch counterpart, since its server rows hold an id for each. The
 * class itself adds the title, the button ids and the enabling rules, which are worked out from
 * the current selections on each call, with no state of their own.
 */
#include "PortPages.h"

#include "pages/SerialLineRows.h"
#include "resource.h"

using zenta::Exchange;
using zenta::Field;
using zenta::PortBinding;
using zenta::PortDialog;

namespace {
constexpr zenta::LocalAddressMenu kMenu{IDR_LOCAL_IP_MENU, ID_LOCAL_IP_FIRST, LOCAL_IP_MENU_ITEMS};
constexpr int kPortMax = zenta::kMaxPortNumber;
// These are list positions, so the order of the items in the two combo boxes must match them.
constexpr int kTcpServer = 1;  // work-mode item without servers
constexpr int kRs232 = 0;      // serial-mode item with flow control

// Server k (1 to 4) on the settings dialog and on a batch dialog: its address before its port.
#define ZENTA_SERVER_ROWS(k, batchPort)                                                                    \
  {IDC_COM4_SERVER##k##_ADDR, IDC_BCOM4_SERVER##k##_ADDR, Exchange::Text, Field::PeerAddr, k - 1, 0,       \
   zenta::kServerAddressChars},                                                                            \
  {IDC_COM4_SERVER##k##_PORT, batchPort, Exchange::Integer, Field::PeerPort, k - 1, 0, kPortMax}

// Servers 1 and 2 use the same batch ids on both batch dialogs, so only the port ids of servers 3
// and 4 are passed in. Servers count from 1 and records from 0: server 3 goes to connection index
// 2.
#define ZENTA_FOUR_SERVERS(batchPort3, batchPort4)                                                         \
  ZENTA_SERVER_ROWS(1, IDC_BCOM4_SERVER1_PORT), ZENTA_SERVER_ROWS(2, IDC_BCOM4_SERVER2_PORT),              \
      ZENTA_SERVER_ROWS(3, batchPort3), ZENTA_SERVER_ROWS(4, batchPort4)

// The full pages (196 and 198).
constexpr PortBinding kFullPage[] = {
    ZENTA_FULL_PAGE_ROWS,
    ZENTA_FOUR_SERVERS(IDC_BCOM4_SERVER3_PORT, IDC_BCOM4_SERVER4_PORT),
};

// The reduced pages (18012 and 18013); 18013 numbers the ports of servers 3 and 4 its own way.
constexpr PortBinding kReducedPage[] = {
    ZENTA_REDUCED_PAGE_ROWS,
    ZENTA_FOUR_SERVERS(IDC_BCOM4_REDUCED_SERVER3_PORT, IDC_BCOM4_REDUCED_SERVER4_PORT),
    ZENTA_REDUCED_PAGE_FIXED_ROWS,
};
#undef ZENTA_FOUR_SERVERS
#undef ZENTA_SERVER_ROWS
}  // namespace

// ---- CFourConnectionPortPage ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFourConnectionPortPage, CSerialPortPage)

CFourConnectionPortPage::CFourConnectionPortPage(UINT templateId, int portIndex, zenta::PortTable table,
                                                 PortDialog dialog)
    : CSerialPortPage(templateId, portIndex, table, dialog,
                      dialog == PortDialog::Settings ? zenta::PortPageButtons{IDC_COM_LOCAL_IP, IDC_COM_ADVANCED}
                                                     : zenta::PortPageButtons{IDC_BCOM_LOCAL_IP, IDC_BCOM_ADVANCED},
                      kMenu) {
  SetPortTitle(IDS_PORT_SETTING_TITLE);
}

// No selection counts as a mode with servers (a device work mode the list lacks).
void CFourConnectionPortPage::UpdateControlStates() {
  const BOOL servers = SelectionOf(ControlOf(Field::WorkMode)) != kTcpServer;
  Enable(LocalIpButton(), servers);
  // The mode is one value for the whole port, so the servers switch together; k counts from 0
  // here, making server 1 index 0.
  for (int k = 0; k < ServerCount(); ++k) EnableServerEdits(k, servers);
  Enable(ControlOf(Field::FlowCtrl), SelectionOf(ControlOf(Field::SerialMode)) == kRs232);
}

// ---- the four pages --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingCOM1, CFourConnectionPortPage)
CSettingCOM1::CSettingCOM1(int portIndex)
    : CFourConnectionPortPage(IDD_SETTING_COM1, portIndex, zenta::TableOf(kFullPage), PortDialog::Settings) {}

IMPLEMENT_DYNAMIC(CSettingCOM2, CFourConnectionPortPage)
CSettingCOM2::CSettingCOM2(int portIndex)
    : CFourConnectionPortPage(IDD_SETTING_COM2, portIndex, zenta::TableOf(kReducedPage), PortDialog::Settings) {}

// Shares kFullPage with CSettingCOM1, so a row changed there affects both pages; PortDialog::Batch
// tells the base which dialog it serves.
IMPLEMENT_DYNAMIC(CBatchCOM1, CFourConnectionPortPage)
CBatchCOM1::CBatchCOM1(int portIndex)
    : CFourConnectionPortPage(IDD_BATCH_COM1, portIndex, zenta::TableOf(kFullPage), PortDialog::Batch) {}

IMPLEMENT_DYNAMIC(CBatchCOM2, CFourConnectionPortPage)
CBatchCOM2::CBatchCOM2(int portIndex)
    : CFourConnectionPortPage(IDD_BATCH_COM2, portIndex, zenta::TableOf(kReducedPage), PortDialog::Batch) {}
