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

bool ModelHasServerBoxes() { return zenta::ThisModel().portPage == zenta::PortPageVariant::ServerCheckBoxes; }
}  // namespace

// ---- CSecondGenerationPortPage -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSecondGenerationPortPage, CSerialPortPage)

CSecondGenerationPortPage::CSecondGenerationPortPage(UINT templateId, int portIndex, zenta::PortTable table,
                                                     PortDialog dialog)
    : CSerialPortPage(templateId, portIndex, table, dialog,
                      dialog == PortDialog::Settings ? IDC_COM_LOCAL_IP : IDC_BCOM_LOCAL_IP, kMenu) {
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
BEGIN_MESSAGE_MAP(CSettingCOM1, CSecondGenerationPortPage)
  ON_BN_CLICKED(IDC_COM_USE_VIRTUAL_PORT, &CSettingCOM1::OnUseVirtualPort)
  ON_BN_CLICKED(IDC_COM_LOCAL_IP, &CSettingCOM1::OnBoxedLocalIp)
  ON_CBN_SELCHANGE(IDC_COM_WORK_MODE, &CSettingCOM1::OnWorkModeSelChange)
  ON_CBN_SELCHANGE(IDC_COM_SERIAL_MODE, &CSettingCOM1::OnSerialModeSelChange)
  ON_BN_CLICKED(IDC_COM_ADVANCED, &CSettingCOM1::OnAdvanced)
  ON_COMMAND_RANGE(ID_LOCAL_IP_FIRST, ID_LOCAL_IP_LAST, &CSettingCOM1::OnLocalIpMenu)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COM_SERVER1_CHECK, IDC_COM_SERVER6_CHECK, &CSettingCOM1::OnServerCheck)
END_MESSAGE_MAP()

CSettingCOM1::CSettingCOM1(int portIndex)
    : CSecondGenerationPortPage(IDD_SETTING_COM1, portIndex, zenta::TableOf(kFullPage), PortDialog::Settings),
      m_serverBoxes(ModelHasServerBoxes()) {}

void CSettingCOM1::OnUseVirtualPort() {
  if (!m_serverBoxes) UpdateControlStates();
}

void CSettingCOM1::OnBoxedLocalIp() { LocalAddress(m_serverBoxes ? IDC_COM_SERVER1_CHECK : 0); }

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
    CheckDlgButton(m_hWnd, box, used ? BST_CHECKED : BST_UNCHECKED);
  }
  EnableFlowControl();
}

void CSettingCOM1::OnServerCheck(UINT checkBoxId) {
  if (!m_serverBoxes) return;
  for (int k = 0; k < ServerCount(); ++k) {
    if (static_cast<UINT>(zenta_family_a::kSettingServerCheck[k]) != checkBoxId) continue;
    const bool ticked = IsDlgButtonChecked(m_hWnd, checkBoxId) == BST_CHECKED;
    if (!ticked) SetDlgItemText(ControlOf(Field::PeerAddr, k), kUnusedServer);
    EnableServerEdits(k, ticked);
  }
}

// ---- CSettingCOM2 ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSettingCOM2, CSecondGenerationPortPage)
BEGIN_MESSAGE_MAP(CSettingCOM2, CSecondGenerationPortPage)
  ON_CBN_SELCHANGE(IDC_COM_WORK_MODE, &CSettingCOM2::OnWorkModeSelChange)
  ON_CBN_SELCHANGE(IDC_COM_SERIAL_MODE, &CSettingCOM2::OnSerialModeSelChange)
  ON_BN_CLICKED(IDC_COM_LOCAL_IP, &CSettingCOM2::OnLocalIp)
  ON_BN_CLICKED(IDC_COM_ADVANCED, &CSettingCOM2::OnAdvanced)
  ON_COMMAND_RANGE(ID_LOCAL_IP_FIRST, ID_LOCAL_IP_LAST, &CSettingCOM2::OnLocalIpMenu)
END_MESSAGE_MAP()

CSettingCOM2::CSettingCOM2(int portIndex)
    : CSecondGenerationPortPage(IDD_SETTING_COM2, portIndex, zenta::TableOf(kReducedPage), PortDialog::Settings) {}

// ---- batch port pages ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBatchPortPage, CSecondGenerationPortPage)
BEGIN_MESSAGE_MAP(CBatchPortPage, CSecondGenerationPortPage)
  ON_BN_CLICKED(IDC_BCOM_LOCAL_IP, &CBatchPortPage::OnLocalIp)
  ON_COMMAND_RANGE(ID_LOCAL_IP_FIRST, ID_LOCAL_IP_LAST, &CBatchPortPage::OnLocalIpMenu)
  ON_BN_CLICKED(IDC_BCOM_ADVANCED, &CBatchPortPage::OnAdvanced)
  ON_CBN_SELCHANGE(IDC_BCOM_WORK_MODE, &CBatchPortPage::OnWorkModeSelChange)
  ON_CBN_SELCHANGE(IDC_BCOM_SERIAL_MODE, &CBatchPortPage::OnSerialModeSelChange)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CBatchCOM1, CBatchPortPage)

CBatchCOM1::CBatchCOM1(int portIndex)
    : CBatchPortPage(IDD_BATCH_COM1, portIndex, zenta::TableOf(kFullPage), PortDialog::Batch) {}

IMPLEMENT_DYNAMIC(CBatchCOM2, CBatchPortPage)

CBatchCOM2::CBatchCOM2(int portIndex)
    : CBatchPortPage(IDD_BATCH_COM2, portIndex, zenta::TableOf(kReducedPage), PortDialog::Batch) {}
