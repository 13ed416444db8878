// Tests that walk every model of one lineage: ThisModel() is the model the test chose.
#include "model_under_test.h"

namespace {
const zenta::ModelProfile* g_model = nullptr;
}

const zenta::ModelProfile& zenta::ThisModel() { return *g_model; }

namespace plugintest {

void SetModelUnderTest(const zenta::ModelProfile& model) { g_model = &model; }

std::vector<const zenta::ModelProfile*> ModelsOf(zenta::Lineage lineage) {
  int count = 0;
  const zenta::ModelProfile* all = zenta::AllProfiles(&count);
  std::vector<const zenta::ModelProfile*> models;
  for (int i = 0; i < count; ++i)
    if (all[i].lineage == lineage) models.push_back(&all[i]);
  return models;
}

}  // namespace plugintest
