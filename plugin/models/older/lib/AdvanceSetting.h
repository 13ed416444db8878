// The Advanced dialog of the lineage's serial-port pages: the byte interval time-out and the
// maximum frame length as plain texts, filled and read by the caller.
#pragma once
#include "classlib/classlib.h"

namespace older {

class CAdvanceSetting : public CDialog {
  DECLARE_DYNAMIC(CAdvanceSetting)

 public:
  CAdvanceSetting();
  CString m_interval;
  CString m_maxFrame;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

}  // namespace older
