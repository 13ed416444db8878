// The lineage's write pattern as a table of injected failures: which uses of SetZentaSetting and
// ApplySetting fail, and what the device library then sees and the entry ends with.
#pragma once
#include <vector>

namespace faltortest {

struct PatternCase {
  const char* name;
  std::vector<int> failedWrites;   // use numbers of SetZentaSetting that fail
  std::vector<int> failedApplies;  // use numbers of ApplySetting that fail
  int writes, applies, result;
};

inline std::vector<PatternCase> WritePatternCases() {
  return {
      {"none", {}, {}, 1, 1, 1},
      {"apply 1", {}, {1}, 1, 2, 1},
      {"applies 1 and 2", {}, {1, 2}, 1, 2, 0},
      {"write 1", {1}, {}, 2, 1, 1},
      {"write 1 and its apply", {1}, {1}, 2, 1, 0},
      {"both writes", {1, 2}, {}, 2, 0, 0},
  };
}

}  // namespace faltortest
