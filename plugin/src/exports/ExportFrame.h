// Every export makes the plug-in's own module state current (templates, menus and strings are
// then found in the plug-in) and restores the caller's on every way out.
#pragma once
#include "classlib/module.h"

#define ZENTA_EXPORT_FRAME() AFX_MANAGE_STATE(AfxGetStaticModuleState())

// Exported through exports.def under the plain and the decorated name.
#define ZENTA_EXPORT extern "C"
