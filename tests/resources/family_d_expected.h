// What the Gorvan plug-in's dialogs, lists, strings and menu must hold (Chinese only). Texts are
// UTF-8; the kinds are those of the shared resource probes.
#pragma once
#include "family_a_expected.h"

namespace family_d {

std::vector<family_a::DialogSpec> Dialogs();

struct StringSpec {
  int id;
  std::string chinese;
};
const std::vector<StringSpec>& Strings();

}  // namespace family_d
