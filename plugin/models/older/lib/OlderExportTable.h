// The ten exports of a plug-in of the older lineage (plain and decorated names: exports.def).
// A plug-in includes this in one source file of its own, after its family's resource.h and its
// sheets' header, with two names defined first:
//   OLDER_PLUGIN          its namespace: Setting1 and Setting2, the sheets CPropBatch1,
//                         CPropBatch2 and CPropQuery, and kDefaultsKeys
//   OLDER_EXPORT_FRAME()  the statement every export starts with: the module-state switch, or
//                         nothing for a plug-in whose class library finds its resources without it
// Every other operation is the lineage's own, with the plug-in's sheets, captions and timings.
#pragma once
#include "OlderExports.h"
#include "exports/ExportFrame.h"
#include "app/HostState.h"
#include "profile/ModelProfile.h"

#ifndef OLDER_PLUGIN
#error "OLDER_PLUGIN names the plug-in's namespace"
#endif

namespace older_export_table {

inline void BatchSetting1(zenta::DeviceEntry* entries, int count) {
  OLDER_PLUGIN::CPropBatch1 sheet(older::LoadText(IDS_BATCH_CAPTION));
  older::RunBatch(sheet, entries, count, -2, zenta::ThisModel().batch1);
}

inline void BatchSetting2(zenta::DeviceEntry* entries, int count) {
  OLDER_PLUGIN::CPropBatch2 sheet(older::LoadText(IDS_BATCH_CAPTION));
  older::RunBatch(sheet, entries, count, -1, zenta::ThisModel().batch2);
}

inline void QueryStatus(zenta::DeviceEntry& entry) {
  OLDER_PLUGIN::CPropQuery sheet(older::LoadText(IDS_STATUS_CAPTION));
  older::RunQueryStatus(entry, sheet);
}

inline void DefaultSetting(zenta::DeviceEntry& entry) { older::RunDefaultSetting(entry, OLDER_PLUGIN::kDefaultsKeys); }

}  // namespace older_export_table

ZENTA_EXPORT void __stdcall SetParentWnd(CWnd* window) {
  OLDER_EXPORT_FRAME();
  zenta::SetHostWindow(window);
}

ZENTA_EXPORT void __stdcall SetMessageListbox(void* value) {
  OLDER_EXPORT_FRAME();
  zenta::SetMessageListboxValue(value);
}

// A missing entry is ignored: there is nowhere to report a result.
#define OLDER_OPERATION(name, call)                            \
  ZENTA_EXPORT void __stdcall name(zenta::DeviceEntry* entry) { \
    OLDER_EXPORT_FRAME();                                       \
    if (entry) call(*entry);                                    \
  }

OLDER_OPERATION(DefaultSetting, older_export_table::DefaultSetting)
OLDER_OPERATION(Setting1, OLDER_PLUGIN::Setting1)
OLDER_OPERATION(Setting2, OLDER_PLUGIN::Setting2)
OLDER_OPERATION(QueryStatus, older_export_table::QueryStatus)
OLDER_OPERATION(QuicklySetting, older::RunQuicklySetting)
OLDER_OPERATION(SetWebPwd, older::RunSetWebPwd)
#undef OLDER_OPERATION

ZENTA_EXPORT void __stdcall BatchSetting1(zenta::DeviceEntry* entries, int count) {
  OLDER_EXPORT_FRAME();
  if (entries) older_export_table::BatchSetting1(entries, count);
}

ZENTA_EXPORT void __stdcall BatchSetting2(zenta::DeviceEntry* entries, int count) {
  OLDER_EXPORT_FRAME();
  if (entries) older_export_table::BatchSetting2(entries, count);
}
