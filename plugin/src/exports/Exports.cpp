// The ten exports of every plug-in (plain and decorated names come from exports.def).
#include "app/PluginApp.h"
#include "exports/ExportFrame.h"
#include "app/HostState.h"
#include "exports/Operations.h"

using zenta::DeviceEntry;

ZENTA_EXPORT void __stdcall SetParentWnd(CWnd* window) {
  ZENTA_EXPORT_FRAME();
  zenta::SetHostWindow(window);
}

ZENTA_EXPORT void __stdcall SetMessageListbox(void* value) {
  ZENTA_EXPORT_FRAME();
  zenta::SetMessageListboxValue(value);
}

// A missing entry is ignored: there is nowhere to report a result.
#define ZENTA_OPERATION(name, call)          \
  ZENTA_EXPORT void __stdcall name(DeviceEntry* entry) { \
    ZENTA_EXPORT_FRAME();                    \
    if (entry) call(*entry, zenta::ThisApp()); \
  }

ZENTA_OPERATION(DefaultSetting, zenta::RunDefaultSetting)
ZENTA_OPERATION(Setting1, zenta::RunSetting1)
ZENTA_OPERATION(Setting2, zenta::RunSetting2)
ZENTA_OPERATION(QueryStatus, zenta::RunQueryStatus)
ZENTA_OPERATION(QuicklySetting, zenta::RunQuicklySetting)
ZENTA_OPERATION(SetWebPwd, zenta::RunSetWebPwd)

ZENTA_EXPORT void __stdcall BatchSetting1(DeviceEntry* entries, int count) {
  ZENTA_EXPORT_FRAME();
  if (entries) zenta::RunBatchSetting1(entries, count, zenta::ThisApp());
}

ZENTA_EXPORT void __stdcall BatchSetting2(DeviceEntry* entries, int count) {
  ZENTA_EXPORT_FRAME();
  if (entries) zenta::RunBatchSetting2(entries, count, zenta::ThisApp());
}
