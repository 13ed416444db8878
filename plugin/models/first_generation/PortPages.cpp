/*
 * Defines the serial-port pages as tables that tie each record field to a control and a way of
 * exchanging it, which the base CSerialPortPage is given at construction. Two choices pick the
 * table: full or reduced page, and GPRS or other model. The four page classes at the end differ
 * only in dialog template, page extent and dialog kind. UpdateControlStates finds controls by
 * field rather than by id, so one version serves both the settings and the batch dialogs.
 */
#include "PortPages.h"

#include "pages/SerialLineRows.h"
#include "profile/ModelProfile.h"
#include "resource.h"

using zenta::Exchange;
using zenta::Field;
using zenta::PortBinding;
using zenta::PortDialog;
using zenta::Refresh;

namespace {
constexpr zenta::LocalAddressMenu kMenu{IDR_LOCAL_IP_MENU, ID_LOCAL_IP_FIRST, LOCAL_IP_MENU_ITEMS};
// One upper limit serves both port fields, LocalPort and PeerPort, on full and reduced pages
// alike.
constexpr int kPortMax = zenta::kMaxPortNumber;
// Positions in the work mode list, compared with the current selection in UpdateControlStates.
// They hold only while the list in the dialogs keeps its order; position 0 is the remaining mode
// and has no name here.
constexpr int kServerMode = 1, kUdpAppointed = 2, kUdpNormal = 3;

// The full pages (196 and 198), in data-exchange order; `kWorkMode` is how the work mode is shown.
// The settings page checks the server address and the device port before the server port, the
// batch page the server port first: rows with a 0 control are not on that dialog.
template <Exchange kWorkMode>
constexpr PortBinding kFullPage[] = {
    {IDC_COM_BAUD, IDC_BCOM_BAUD, Exchange::ItemText, Field::Baudrate, 0, 0, 0},
    {IDC_COM_USE_VIRTUAL_PORT, IDC_BCOM_USE_VIRTUAL_PORT, Exchange::UseTick, Field::UseSocket, 0, 0, 0, Refresh::OnClick},
    ZENTA_SERIAL_MODE_ROW,
    {IDC_COM_WORK_MODE, IDC_BCOM_WORK_MODE, kWorkMode, Field::WorkMode, 0, 0, 0, Refresh::OnSelChange},
    {IDC_COM_DATA_BITS, IDC_BCOM_DATA_BITS, Exchange::ItemText, Field::Databit, 0, 0, 0},
    {IDC_COM_SERVER1_ADDR, 0, Exchange::Text, Field::PeerAddr, 0, 0, zenta::kServerAddressChars},
    {IDC_COM_FLOW_CTRL, IDC_BCOM_FLOW_CTRL, Exchange::Selection, Field::FlowCtrl, 0, 0, 0},
    {IDC_COM_PARITY, IDC_BCOM_PARITY, Exchange::Selection, Field::Parity, 0, 0, 0},
    {IDC_COM_DEVICE_PORT, 0, Exchange::Integer, Field::LocalPort, 0, 0, kPortMax},
    {IDC_COM_STOP_BITS, IDC_BCOM_STOP_BITS, Exchange::ItemText, Field::Stopbit, 0, 0, 0},
    {IDC_COM_SERVER1_PORT, IDC_BCOM_SERVER1_PORT, Exchange::Integer, Field::PeerPort, 0, 0, kPortMax},
    {0, IDC_BCOM_DEVICE_PORT, Exchange::Integer, Field::LocalPort, 0, 0, kPortMax},
    {0, IDC_BCOM_SERVER1_ADDR, Exchange::Text, Field::PeerAddr, 0, 0, zenta::kServerAddressChars},
};

// The reduced pages (18012 and 18013): work mode, device port, server, serial mode and flow
// control; saving fixes the line to 9600/8/none/1 and the use flag to 0.
template <Exchange kWorkMode>
constexpr PortBinding kReducedPage[] = {
    ZENTA_SERIAL_MODE_ROW,
    {IDC_COM_WORK_MODE, IDC_BCOM_WORK_MODE, kWorkMode, Field::WorkMode, 0, 0, 0, Refresh::OnSelChange},
    {IDC_COM_SERVER1_ADDR, IDC_BCOM_SERVER1_ADDR, Exchange::Text, Field::PeerAddr, 0, 0, zenta::kServerAddressChars},
    {IDC_COM_FLOW_CTRL, IDC_BCOM_FLOW_CTRL, Exchange::Selection, Field::FlowCtrl, 0, 0, 0},
    {IDC_COM_DEVICE_PORT, IDC_BCOM_DEVICE_PORT, Exchange::Integer, Field::LocalPort, 0, 0, kPortMax},
    {IDC_COM_SERVER1_PORT, IDC_BCOM_SERVER1_PORT, Exchange::Integer, Field::PeerPort, 0, 0, kPortMax},
    ZENTA_REDUCED_PAGE_FIXED_ROWS,
};

// Asked both for the table and for m_gprs, so the way the work mode is exchanged and the rules for
// enabling controls follow the same profile entry.
bool IsGprs() { return zenta::ThisModel().portPage == zenta::PortPageVariant::Gprs; }

// A free function because it runs in the constructor's initialiser list, before the base exists,
// when m_gprs is not yet set. The GPRS and other tables differ only in the exchange kind of the
// work mode row.
zenta::PortTable TableFor(bool fullPage) {
  if (IsGprs())
    return fullPage ? zenta::TableOf(kFullPage<Exchange::GprsWorkMode>)
                    : zenta::TableOf(kReducedPage<Exchange::GprsWorkMode>);
  return fullPage ? zenta::TableOf(kFullPage<Exchange::Selection>) : zenta::TableOf(kReducedPage<Exchange::Selection>);
}
}  // namespace

// ---- CFirstGenerationPortPage --------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFirstGenerationPortPage, CSerialPortPage)

CFirstGenerationPortPage::CFirstGenerationPortPage(UINT templateId, int portIndex, bool fullPage, PortDialog dialog)
    : CSerialPortPage(templateId, portIndex, TableFor(fullPage), dialog,
                      dialog == PortDialog::Settings ? zenta::PortPageButtons{IDC_COM_LOCAL_IP, IDC_COM_ADVANCED}
                                                     : zenta::PortPageButtons{IDC_BCOM_LOCAL_IP, IDC_BCOM_ADVANCED},
                      kMenu),
      m_gprs(IsGprs()) {
  // Runs after the base has stored the port index, which the title needs, and before a sheet can
  // create the tab.
  SetPortTitle(IDS_PORT_SETTING_TITLE);
}

// Reads the current selections, not the records, so it can run whenever a selection changes and
// gives the same result when repeated.
void CFirstGenerationPortPage::UpdateControlStates() {
  const int mode = SelectionOf(ControlOf(Field::WorkMode));
  const int useBox = ControlOf(Field::UseSocket);
  if (m_gprs) {
    // On GPRS models only the use box depends on the work mode, and it is enabled in mode 0 alone.
    // The server edits and the local address button are left as they are.
    Enable(useBox, mode == 0);
  } else {
    // Mode 1 locks the server edits and the local address button but leaves the use box enabled;
    // mode 2 does the reverse; mode 3 locks all of them. Any other value, 0 included, enables them
    // all.
    const BOOL server = mode != kServerMode && mode != kUdpNormal;
    EnableServerEdits(0, server);
    Enable(LocalIpButton(), server);
    Enable(useBox, mode != kUdpAppointed && mode != kUdpNormal);
  }
  // Outside the branch, so it holds for both kinds of model: flow control can be chosen only with
  // the first entry of the serial mode list.
  Enable(ControlOf(Field::FlowCtrl), SelectionOf(ControlOf(Field::SerialMode)) == 0);
}

// The fullPage argument must suit the dialog template, because the chosen table names its controls
// by id.
IMPLEMENT_DYNAMIC(CSettingCOM1, CFirstGenerationPortPage)
CSettingCOM1::CSettingCOM1(int portIndex)
    : CFirstGenerationPortPage(IDD_SETTING_COM1, portIndex, true, PortDialog::Settings) {}

// The reduced settings page: baud rate, data bits, parity and stop bits are not offered, so the
// fixed rows of its table supply them.
IMPLEMENT_DYNAMIC(CSettingCOM2, CFirstGenerationPortPage)
CSettingCOM2::CSettingCOM2(int portIndex)
    : CFirstGenerationPortPage(IDD_SETTING_COM2, portIndex, false, PortDialog::Settings) {}

// PortDialog::Batch goes with the IDC_BCOM_ ids, the second column of the tables, and with the
// batch dialog's own pair of buttons.
IMPLEMENT_DYNAMIC(CBatchCOM1, CFirstGenerationPortPage)
CBatchCOM1::CBatchCOM1(int portIndex) : CFirstGenerationPortPage(IDD_BATCH_COM1, portIndex, true, PortDialog::Batch) {}

// Combines the reduced table with the batch ids; a row added to that table needs a control id for
// this dialog too, or 0 if it has none.
IMPLEMENT_DYNAMIC(CBatchCOM2, CFirstGenerationPortPage)
CBatchCOM2::CBatchCOM2(int portIndex) : CFirstGenerationPortPage(IDD_BATCH_COM2, portIndex, false, PortDialog::Batch) {}
