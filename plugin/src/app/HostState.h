// The two values the host hands over and the plug-in keeps for its lifetime.
#pragma once
#include <windows.h>

class CWnd;

namespace zenta {

// The host's window object (not owned); NULL until SetParentWnd. Its window owns the address
// pop-up menus when it is a window of the calling thread.
CWnd* HostWindow();
void SetHostWindow(CWnd* window);

// The owner of an address pop-up menu shown with TPM_RETURNCMD, which only needs a window of
// this thread: the host's window when its object leads to one, else `fallback`'s window. The
// host's object may come from another class library whose layout this one does not know, so the
// handle read from it through this library's CWnd view is used only once the system confirms it.
HWND PopupMenuOwner(CWnd* fallback);

// Stored by SetMessageListbox; nothing reads it.
void* MessageListboxValue();
void SetMessageListboxValue(void* value);

}  // namespace zenta
