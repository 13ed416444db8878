// Unit tests link the shared plug-in code without a model DLL: they run as AmbrelQx.
#include "profile/ModelProfile.h"

const zenta::ModelProfile& zenta::ThisModel() { return *FindProfile("AmbrelQx"); }
