// The Advanced dialog of a serial port: byte interval time-out and maximum frame length.
#pragma once
#include "classlib/classlib.h"

class CAdvanceSetting : public CDialog {
  DECLARE_DYNAMIC(CAdvanceSetting)

 public:
  CAdvanceSetting();
  CString m_interval;
  CString m_maxFrame;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
