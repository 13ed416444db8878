#include "family/AddressPrompt.h"

#include "device/UsableAddresses.h"
#include "resource.h"

namespace zenta {

namespace {

// Makes `page` the active page of the sheet that holds it.
void BringPageToFront(HWND page) {
  HWND sheet = ::GetParent(page);
  const int index = static_cast<int>(::SendMessageA(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0));
  if (index >= 0) ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

UINT MessageOf(AddressFault fault) {
  switch (fault) {
    case AddressFault::Address: return IDS_ADDRESS_UNUSABLE;
    case AddressFault::Range: return IDS_ADDRESS_RANGE_UNUSABLE;
    case AddressFault::Mask: return IDS_MASK_UNUSABLE;
    case AddressFault::None: break;
  }
  return 0;
}

}  // namespace

bool AcceptsStaticAddressing(CWnd& dialog, CVuIPAddressCtrl& address, CVuIPAddressCtrl& mask, int devices) {
  StaticAddressing a = {};
  a.startFilled = address.GetFilledAddress(a.start);
  a.maskFilled = mask.GetFilledAddress(a.mask);
  a.devices = devices;
  const AddressFault fault = CheckStaticAddressing(a);
  if (fault == AddressFault::None) return true;
  if (dialog.GetStyle() & WS_CHILD) BringPageToFront(dialog.GetSafeHwnd());
  AfxMessageBox(MessageOf(fault), MB_OK | MB_ICONEXCLAMATION);
  (fault == AddressFault::Mask ? mask : address).SetFieldFocus(0);
  return false;
}

}  // namespace zenta
