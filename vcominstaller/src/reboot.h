// Restarts the computer on the user's request, when the process may shut Windows down.
#pragma once

// Enables the shutdown privilege of the process and restarts Windows, forcing applications to
// close. Returns without restart when the token cannot be opened or the privilege is not granted;
// neither that nor a failed restart is reported.
void RebootSystem();
