// Declarations of the page classes a plug-in's sheets hold: each is one of the lineage's pages
// on one of the plug-in's dialogs, and the plug-in defines its constructor with the dialog and
// control table. OLDER_DYNAMIC_PAGE adds run-time class information under the page's own name.
#pragma once
#include "classlib/object.h"

#define OLDER_PAGE(Name, Base) \
  class Name : public Base {   \
   public:                     \
    Name();                    \
  }

#define OLDER_DYNAMIC_PAGE(Name, Base) \
  class Name : public Base {           \
    DECLARE_DYNAMIC(Name)              \
    Name();                            \
  }
