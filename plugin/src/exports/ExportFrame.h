// The frame of every export: a class-library call frame (the temporary window and menu objects the
// export made go when it returns, and the thread keeps nothing of the plug-in), Winsock for the
// export's address conversions, and the plug-in's own module state (templates, menus and strings
// are then found in the plug-in), made current and the caller's restored on every way out, unless
// the model's profile keeps the caller's state (a plug-in whose class library finds its resources
// without it). Nothing of this runs in the entry point, which holds the loader lock.
#pragma once
#include "classlib/module.h"
#include "framework/winsock_session.h"
#include "profile/ModelProfile.h"

namespace zenta {

class ExportFrame {
 public:
  explicit ExportFrame(ModuleState state)
      : m_switched(state == ModuleState::Switched),
        m_callers(m_switched ? AfxSetModuleState(AfxGetStaticModuleState()) : nullptr) {}
  ~ExportFrame() {
    if (m_switched) AfxSetModuleState(m_callers);
  }
  ExportFrame(const ExportFrame&) = delete;
  ExportFrame& operator=(const ExportFrame&) = delete;

 private:
  // In this order: the call frame begins first and ends last.
  AFX_CALL_FRAME m_call;
  VuWinsockSession m_winsock;
  const bool m_switched;
  AFX_MODULE_STATE* const m_callers;
};

}  // namespace zenta

#define ZENTA_EXPORT_FRAME() const zenta::ExportFrame exportFrame(zenta::ThisModel().moduleState)

// Exported through exports.def under the plain and the decorated name.
#define ZENTA_EXPORT extern "C"
