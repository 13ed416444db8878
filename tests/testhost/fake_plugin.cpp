// A tiny plug-in with the ten exports, for the test host's tests. Each operation marks the entries
// it gets (Name := the export's name, Result := a code of the export); DefaultSetting asks
// Setting.dll for the device's information and model text, so the test sees the plug-in and
// itself share one simulated state. Built in variants with faulty export tables (see CMakeLists).
#include <cstring>

#include "zenta/setting_api.h"

using zenta::DeviceEntry;

namespace {

void* g_parentWnd = nullptr;
void* g_messageListbox = nullptr;

void Mark(DeviceEntry* entry, const char* name, int result) {
  zenta::SetText(entry->Name, name);
  entry->Result = result;
}

}  // namespace

extern "C" {

void __stdcall BatchSetting1(DeviceEntry* entries, int count) {
  for (int i = 0; i < count; ++i) Mark(&entries[i], "BatchSetting1", 100 + i);
}
void __stdcall BatchSetting2(DeviceEntry* entries, int count) {
  for (int i = 0; i < count; ++i) Mark(&entries[i], "BatchSetting2", 200 + i);
}
void __stdcall DefaultSetting(DeviceEntry* entry) {
  zenta::DeviceInfo info;
  char model[60];
  if (!GetDeviceInfo(entry, &info, 500) || !GetModelString(info.ModelId, model, sizeof model)) {
    entry->Result = -1;
    return;
  }
  zenta::SetText(entry->Name, model);
  zenta::SetText(entry->Address, info.MacAddress);
  entry->Result = 1;
}
void __stdcall QueryStatus(DeviceEntry* entry) { Mark(entry, "QueryStatus", 4); }
void __stdcall QuicklySetting(DeviceEntry* entry) { Mark(entry, "QuicklySetting", 5); }
void __stdcall SetMessageListbox(void* value) { g_messageListbox = value; }
void __stdcall SetParentWnd(void* window) { g_parentWnd = window; }
void __stdcall SetWebPwd(DeviceEntry* entry) { Mark(entry, "SetWebPwd", 8); }
void __stdcall Setting1(DeviceEntry* entry) { Mark(entry, "Setting1", 9); }
#ifdef FAKE_CDECL_SETTING2
void __cdecl Setting2(DeviceEntry* entry) { Mark(entry, "Setting2", 10); }  // the wrong convention
#else
void __stdcall Setting2(DeviceEntry* entry) { Mark(entry, "Setting2", 10); }
#endif

// What the plug-in got from the two store-only exports.
void* __cdecl FakePlugin_ParentWnd(void) { return g_parentWnd; }
void* __cdecl FakePlugin_MessageListbox(void) { return g_messageListbox; }

}  // extern "C"
