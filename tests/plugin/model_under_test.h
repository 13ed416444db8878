// Tests that walk every model of one lineage: ThisModel() is the model the test chose.
#pragma once
#include <vector>

#include "profile/ModelProfile.h"

namespace plugintest {

void SetModelUnderTest(const zenta::ModelProfile& model);
// The profile rows of `lineage`, in table order.
std::vector<const zenta::ModelProfile*> ModelsOf(zenta::Lineage lineage);

}  // namespace plugintest
