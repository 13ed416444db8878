// The data-exchange check of a text whose leading number goes into a 32-bit record field (an item
// text, a typed rate): when saving, a number the field cannot hold is refused with the class
// library's range prompt (0 to the field's largest value), as an integer edit would be.
#pragma once
#include "classlib/ddx.h"
#include "classlib/strings.h"
#include "device/LeadingNumber.h"

namespace zenta {

inline void DDV_LeadingNumber(CDataExchange* dx, const CString& text) {
  if (dx->Failed() || !dx->m_bSaveAndValidate || LeadingNumber(text) >= 0) return;
  CString hi;
  hi.Format("%d", static_cast<int>(kFieldMax));
  AfxShowPrompt(AfxPrompt::ParseIntRange, "0", hi);
  dx->Fail();
}

}  // namespace zenta
