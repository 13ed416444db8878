#include "family/AddressPrompt.h"

#include "device/UsableAddresses.h"
#include "resource.h"

namespace zenta {

namespace {

// Makes `page` the active page of the sheet that holds it.
void BringPageToFront(HWND page) {
  HWND sheet = ::GetParent(page);
  HWND tabs = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  const int count = tabs ? TabCtrl_GetItemCount(tabs) : 0;
  for (int i = 0; i < count; ++i) {
    if (reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_INDEXTOHWND, static_cast<WPARAM>(i), 0)) == page) {
      ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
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
