// The two values the host hands over and the plug-in keeps for its lifetime.
#pragma once

class CWnd;

namespace zenta {

// The host's window object (not owned); NULL until SetParentWnd. Its window owns the address
// pop-up menus when it is a window of the calling thread.
CWnd* HostWindow();
void SetHostWindow(CWnd* window);

// Stored by SetMessageListbox; nothing reads it.
void* MessageListboxValue();
void SetMessageListboxValue(void* value);

}  // namespace zenta
