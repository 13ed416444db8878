/*
 * Builds the settings and batch port pages from tables of rows that tie controls to record fields,
 * and disables the controls the chosen modes do not use. A settings page and its batch counterpart
 * share one table, because a server row carries the control ids of both dialogs. The base page
 * derives the states from the work mode and the serial mode. CSettingCOM1 replaces that rule when
 * the model has server check boxes; there a box mirrors the server's address, and a click on it
 * writes back into that address.
 */
#include "PortPages.h"

#include "pages/SerialLineRows.h"
#include "profile/ModelProfile.h"
#include "resource.h"

using zenta::Exchange;
using zenta::Field;
using zenta::PortBinding;
using zenta::PortDialog;

namespace {
const char kUnusedServer[] = "0.0.0.0";
constexpr zenta::LocalAddressMenu kMenu{IDR_LOCAL_IP_MENU, ID_LOCAL_IP_FIRST, LOCAL_IP_MENU_ITEMS};
constexpr int kPortMax = zenta::kMaxPortNumber;

// Server k (1 to 6) of the settings and batch pages: its address before its port.
#define ZENTA_SERVER_ROWS(k)                                                                               \
  {IDC_COM_SERVER##k##_ADDR, IDC_BCOM_SERVER##k##_ADDR, Exchange::Text, Field::PeerAddr, k - 1, 0,         \
   zenta::kServerAddressChars},                                                                            \
  {IDC_COM_SERVER##k##_PORT, IDC_BCOM_SERVER##k##_PORT, Exchange::Integer, Field::PeerPort, k - 1, 0, kPortMax}
// The control names count servers from 1 and the records from 0: ZENTA_SERVER_ROWS(3) names the
// SERVER3 controls of both dialogs and gives both rows index 2.
#define ZENTA_SIX_SERVERS                                                                                  \
  ZENTA_SERVER_ROWS(1), ZENTA_SERVER_ROWS(2), ZENTA_SERVER_ROWS(3), ZENTA_SERVER_ROWS(4),                  \
      ZENTA_SERVER_ROWS(5), ZENTA_SERVER_ROWS(6)

// The full pages (196 and 198): every serial parameter of the port, in data-exchange order.
constexpr PortBinding kFullPage[] = {
    ZENTA_FULL_PAGE_ROWS,
    ZENTA_SIX_SERVERS,
};

// The reduced pages (18012 and 18013): saving fixes the line to 9600/8/none/1 and the use flag to 0.
constexpr PortBinding kReducedPage[] = {
    ZENTA_REDUCED_PAGE_ROWS,
    ZENTA_SIX_SERVERS,
    ZENTA_REDUCED_PAGE_FIXED_ROWS,
};
#undef ZENTA_SIX_SERVERS
#undef ZENTA_SERVER_ROWS

// CSettingCOM1 asks this once, while it is constructed, and keeps the answer in a const member, so
// a page does not change its behaviour while it is open.
bool ModelHasServerBoxes() { return zenta::ThisModel().portPage == zenta::PortPageVariant::ServerCheckBoxes; }
}  // namespace

// ---- CSecondGenerationPortPage -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSecondGenerationPortPage, CSerialPortPage)

CSecondGenerationPortPage::CSecondGenerationPortPage(UINT templateId, int portIndex, zenta::PortTable table,
                                                     PortDialog dialog)
    : CSerialPortPage(templateId, portIndex, table, dialog,
                      dialog == PortDialog::Settings ? zenta::PortPageButtons{IDC_COM_LOCAL_IP, IDC_COM_ADVANCED}
                                                     : zenta::PortPageButtons{IDC_BCOM_LOCAL_IP, IDC_BCOM_ADVANCED},
                      kMenu) {
  SetPortTitle(IDS_PORT_SETTING_TITLE);
}

void CSecondGenerationPortPage::UpdateControlStates() {
  const BOOL notServer = !ServerModeSelected();
  Enable(LocalIpButton(), notServer);
  for (int k = 0; k < ServerCount(); ++k) EnableServerEdits(k, notServer);
  EnableFlowControl();
}

// ---- CSettingCOM1 ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingCOM1, CSecondGenerationPortPage)

CSettingCOM1::CSettingCOM1(int portIndex)
    : CSecondGenerationPortPage(IDD_SETTING_COM1, portIndex, zenta::TableOf(kFullPage), PortDialog::Settings),
      m_serverBoxes(ModelHasServerBoxes()) {}

// With server boxes the use box leaves the states alone: they would be taken again from the
// addresses as last exchanged, undoing the boxes the user changed since.
void CSettingCOM1::OnRowChanged(const zenta::PortBinding& row) {
  if (m_serverBoxes && row.field == Field::UseSocket) return;
  UpdateControlStates();
}

void CSettingCOM1::OnLocalAddressButton() { LocalAddress(m_serverBoxes ? IDC_COM_SERVER1_CHECK : 0); }

// In server mode every box and server edit is disabled, but ticks and texts stay as they are. In
// the other mode each box is set again from its address, so a call here overrides what the user
// ticked since the last exchange.
void CSettingCOM1::UpdateControlStates() {
  if (!m_serverBoxes) {
    CSecondGenerationPortPage::UpdateControlStates();
    return;
  }
  const bool server = ServerModeSelected();
  Enable(IDC_COM_LOCAL_IP, !server);
  for (int k = 0; k < ServerCount(); ++k) {
    const int box = zenta_family_a::kSettingServerCheck[k];
    if (server) {
      EnableServerEdits(k, FALSE);
      Enable(box, FALSE);
      continue;
    }
    const bool used = TextValue(Field::PeerAddr, k) != kUnusedServer;
    EnableServerEdits(k, used);
    Enable(box, TRUE);
    // Setting the check from code sends no BN_CLICKED, so this does not lead back into
    // OnPageCommand.
    CheckDlgButton(m_hWnd, box, used ? BST_CHECKED : BST_UNCHECKED);
  }
  EnableFlowControl();
}

bool CSettingCOM1::OnPageCommand(UINT id, UINT code) {
  const int box = static_cast<int>(id);
  if (code != BN_CLICKED || box < IDC_COM_SERVER1_CHECK || box > IDC_COM_SERVER6_CHECK) return false;
  // Without server boxes the click is still claimed as handled, but no control changes.
  if (!m_serverBoxes) return true;
  // The range test above is only a first filter; the table gives the server index, so the ids need
  // not follow the server order. An id in the range but not in the table changes nothing.
  for (int k = 0; k < ServerCount(); ++k) {
    if (static_cast<UINT>(zenta_family_a::kSettingServerCheck[k]) != id) continue;
    const bool ticked = IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
    // Non-use is expressed through the address itself, so clearing a box overwrites what was typed
    // there, while the port keeps its text. Ticking the box again opens the edits but does not
    // bring the old address back.
    if (!ticked) SetDlgItemText(ControlOf(Field::PeerAddr, k), kUnusedServer);
    EnableServerEdits(k, ticked);
  }
  return true;
}

// ---- CSettingCOM2 ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingCOM2, CSecondGenerationPortPage)

CSettingCOM2::CSettingCOM2(int portIndex)
    : CSecondGenerationPortPage(IDD_SETTING_COM2, portIndex, zenta::TableOf(kReducedPage), PortDialog::Settings) {}

// ---- batch port pages ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBatchCOM1, CSecondGenerationPortPage)

CBatchCOM1::CBatchCOM1(int portIndex)
    : CSecondGenerationPortPage(IDD_BATCH_COM1, portIndex, zenta::TableOf(kFullPage), PortDialog::Batch) {}

// Like CBatchCOM1 this differs from its settings counterpart in template and dialog kind only; the
// control states come from the base class.
IMPLEMENT_DYNAMIC(CBatchCOM2, CSecondGenerationPortPage)

CBatchCOM2::CBatchCOM2(int portIndex)
    : CSecondGenerationPortPage(IDD_BATCH_COM2, portIndex, zenta::TableOf(kReducedPage), PortDialog::Batch) {}
