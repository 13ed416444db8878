// A test build of Nimbrel.dll: exports the installer's three calls under their decorated names
// with results the test scripts, and records every call. Tests link it in place of Nimbrel.dll.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The next InitDevice calls return `result`; with `setReboot` they set *needReboot to 1.
__declspec(dllimport) void ScriptInitDevice(int result, int setReboot);
__declspec(dllimport) void ScriptUninstallVirtualComDriver(int result);
__declspec(dllimport) void ScriptUninstallVirtualCom(int result);
// Every later call runs `action` on the caller's thread while it works (null: nothing).
__declspec(dllimport) void ScriptDuringCall(void (*action)(void));
// The calls so far, e.g. "InitDevice(0);UninstallVirtualCom(-1);", and a fresh start.
__declspec(dllimport) const char* ScriptedCalls(void);
__declspec(dllimport) void ResetScript(void);

#ifdef __cplusplus
}
#endif
