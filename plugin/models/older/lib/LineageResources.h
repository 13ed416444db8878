// The resource numbers the older-lineage library needs from the plug-in it is linked into: the
// local-address menu, the modal dialogs with their controls and the strings of the messages.
// Each plug-in of the lineage defines ThisLineage() with its resource family's numbers.
#pragma once
#include <windows.h>

namespace older {

struct LineageResources {
  // Local-address menu: its first pop-up holds placeholders firstLocalIpCommand .. + 9.
  UINT localIpMenu;
  UINT firstLocalIpCommand;
  // Advanced dialog: interval time-out and maximum frame length edits.
  UINT advancedDialog;
  int advancedInterval;
  int advancedMaxFrame;
  // Quick setting dialog: the obtain-automatically box, address and mask controls.
  UINT fastDialog;
  int fastAutoIp;
  int fastAddress;
  int fastMask;
  // Web password dialog: new password and confirmation edits, the mismatch message and caption.
  UINT loginDialog;
  int loginNew;
  int loginConfirm;
  UINT passwordMismatch;
  UINT passwordPrompt;
  // Save Default: saved, failed, caption.
  UINT defaultSaved;
  UINT defaultSaveFailed;
  UINT defaultPrompt;
  // Status pages: the two connection states.
  UINT notConnected;
  UINT connected;
};

// Defined by each plug-in of the lineage.
const LineageResources& ThisLineage();

// Commands of the local-address menu: at most this many addresses are offered.
constexpr int kLocalIpMenuItems = 10;

}  // namespace older
