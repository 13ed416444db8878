/*
 * Finds a model's row in the compile-time table by name, and hands out the whole table with its
 * length.
 */
#include "profile/ModelProfile.h"

#include "profile/ModelTable.h"

namespace zenta {

const ModelProfile* FindProfile(const char* name) {
  const int index = ProfileIndex(name);
  return index < 0 ? nullptr : &ProfileRow(index);
}

const ModelProfile* AllProfiles(int* count) {
  *count = profile_table::kProfileCount;
  return profile_table::kProfiles;
}

}  // namespace zenta
