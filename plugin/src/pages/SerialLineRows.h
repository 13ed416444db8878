// The rows of a port page's table that the second-generation and four-connection pages share
// (the first generation lists its full page in its own order and takes from here only the
// serial-mode row and the reduced pages' fixed rows),
// written in the control names each family's resource.h gives them (IDC_COM_... on the settings
// dialogs, IDC_BCOM_... on the batch dialogs). Include after the family's resource.h; a lineage
// adds its server rows between the leading and the fixed rows. The work mode, the serial mode and
// the use box refresh the page's control states.
#pragma once
#include "pages/PortBindings.h"

#define ZENTA_SERIAL_MODE_ROW                                                                           \
  {IDC_COM_SERIAL_MODE, IDC_BCOM_SERIAL_MODE, zenta::Exchange::SerialMode, zenta::Field::SerialMode, 0, 0, 0, \
   zenta::Refresh::OnSelChange}
#define ZENTA_WORK_MODE_ROW                                                                             \
  {IDC_COM_WORK_MODE, IDC_BCOM_WORK_MODE, zenta::Exchange::Selection, zenta::Field::WorkMode, 0, 0, 0, \
   zenta::Refresh::OnSelChange}

// Full pages (196 and 198): the serial line and the port-wide socket values, in data-exchange order.
#define ZENTA_FULL_PAGE_ROWS                                                                                   \
  {IDC_COM_BAUD, IDC_BCOM_BAUD, zenta::Exchange::ItemText, zenta::Field::Baudrate, 0, 0, 0},                   \
  ZENTA_SERIAL_MODE_ROW, ZENTA_WORK_MODE_ROW,                                                             \
  {IDC_COM_DATA_BITS, IDC_BCOM_DATA_BITS, zenta::Exchange::ItemText, zenta::Field::Databit, 0, 0, 0},          \
  {IDC_COM_FLOW_CTRL, IDC_BCOM_FLOW_CTRL, zenta::Exchange::Selection, zenta::Field::FlowCtrl, 0, 0, 0},        \
  {IDC_COM_PARITY, IDC_BCOM_PARITY, zenta::Exchange::Selection, zenta::Field::Parity, 0, 0, 0},                \
  {IDC_COM_DEVICE_PORT, IDC_BCOM_DEVICE_PORT, zenta::Exchange::Integer, zenta::Field::LocalPort, 0, 0,         \
   zenta::kMaxPortNumber},                                                                                     \
  {IDC_COM_STOP_BITS, IDC_BCOM_STOP_BITS, zenta::Exchange::ItemText, zenta::Field::Stopbit, 0, 0, 0},          \
  {IDC_COM_USE_VIRTUAL_PORT, IDC_BCOM_USE_VIRTUAL_PORT, zenta::Exchange::UseTick, zenta::Field::UseSocket,      \
   0, 0, 0, zenta::Refresh::OnClick}

// Reduced pages (18012 and 18013): serial mode, work mode, flow control and device port ...
#define ZENTA_REDUCED_PAGE_ROWS                                                                                \
  ZENTA_SERIAL_MODE_ROW, ZENTA_WORK_MODE_ROW,                                                                  \
  {IDC_COM_FLOW_CTRL, IDC_BCOM_FLOW_CTRL, zenta::Exchange::Selection, zenta::Field::FlowCtrl, 0, 0, 0},        \
  {IDC_COM_DEVICE_PORT, IDC_BCOM_DEVICE_PORT, zenta::Exchange::Integer, zenta::Field::LocalPort, 0, 0,         \
   zenta::kMaxPortNumber}

// ... and after the servers what their saving fixes: the use flag 0 and the line 9600/8/none/1.
#define ZENTA_REDUCED_PAGE_FIXED_ROWS                                     \
  {0, 0, zenta::Exchange::Fixed, zenta::Field::UseSocket, 0, 0, 0},       \
  {0, 0, zenta::Exchange::Fixed, zenta::Field::Baudrate, 0, 9600, 0},     \
  {0, 0, zenta::Exchange::Fixed, zenta::Field::Databit, 0, 8, 0},         \
  {0, 0, zenta::Exchange::Fixed, zenta::Field::Parity, 0, 0, 0},          \
  {0, 0, zenta::Exchange::Fixed, zenta::Field::Stopbit, 0, 1, 0}
