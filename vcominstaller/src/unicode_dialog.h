// Modal dialogs whose texts survive every system code page.
//
// The installer's dialogs exist in Chinese only. Created through the narrow dialog functions, their
// texts pass through the system code page and an English session shows question marks; created
// through the wide functions they keep the template's Unicode texts. The class library's message
// map still handles every message.
#pragma once
#include "classlib/dialog.h"

// Shows `dialog` (its template from the current resource handle) modally, owned by `parent`'s
// top-level window or the active window. IDOK, IDCANCEL, what EndDialog got, or -1 (no template).
INT_PTR DoModalWithUnicodeTexts(CDialog* dialog, CWnd* parent);
