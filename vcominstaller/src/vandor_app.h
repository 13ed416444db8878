// The application object: shows the main dialog and ends the program when it closes; F1 and the
// help command open the program's help file through the class library's help handler.
#pragma once
#include "classlib/app.h"

class CVandorApp : public CWinApp {
 public:
  CVandorApp() = default;
  // Shows dialog 102 modally; returns FALSE so that the program ends when the dialog closes.
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};
