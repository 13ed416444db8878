// The two values the host hands over and the plug-in keeps for its lifetime.
#pragma once

class CWnd;

namespace zenta {

// The host's window object (not owned); NULL until SetParentWnd. Owner of the address pop-up menus.
CWnd* HostWindow();
void SetHostWindow(CWnd* window);

// Stored by SetMessageListbox; nothing reads it.
void* MessageListboxValue();
void SetMessageListboxValue(void* value);

}  // namespace zenta
