// Nimbrel.dll's installer calls with scripted results (see scripted_nimbrel.h).
#include <stdio.h>
#include <string.h>

static int g_initResult, g_initSetsReboot, g_driverResult = 1, g_removeResult = 1;
static char g_calls[4096];
static void (*g_duringCall)(void);

static void Record(const char* call, int argument) {
  size_t used = strlen(g_calls);
  snprintf(g_calls + used, sizeof(g_calls) - used, "%s(%d);", call, argument);
  if (g_duringCall) g_duringCall();
}

__declspec(dllexport) void ScriptInitDevice(int result, int setReboot) {
  g_initResult = result;
  g_initSetsReboot = setReboot;
}
__declspec(dllexport) void ScriptUninstallVirtualComDriver(int result) { g_driverResult = result; }
__declspec(dllexport) void ScriptUninstallVirtualCom(int result) { g_removeResult = result; }
__declspec(dllexport) void ScriptDuringCall(void (*action)(void)) { g_duringCall = action; }
__declspec(dllexport) const char* ScriptedCalls(void) { return g_calls; }
__declspec(dllexport) void ResetScript(void) {
  g_calls[0] = 0;
  g_duringCall = 0;
  g_initResult = g_initSetsReboot = 0;
  g_driverResult = g_removeResult = 1;
}

// Exported under the decorated names (scripted_nimbrel.def). InitDevice records the flag's value
// on entry: the installer must hand it a flag that starts at 0.
int ScriptedInitDevice(int* needReboot) {
  Record("InitDevice", needReboot ? *needReboot : -999);
  if (g_initSetsReboot && needReboot) *needReboot = 1;
  return g_initResult;
}
int ScriptedUninstallVirtualComDriver(void) {
  Record("UninstallVirtualComDriver", 0);
  return g_driverResult;
}
int ScriptedUninstallVirtualCom(int which) {
  Record("UninstallVirtualCom", which);
  return g_removeResult;
}
