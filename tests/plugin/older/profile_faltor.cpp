// The library's unit tests link the shared code without a plug-in: they run as Faltor.
#include "profile/ModelProfile.h"

const zenta::ModelProfile& zenta::ThisModel() { return *FindProfile("Faltor"); }
