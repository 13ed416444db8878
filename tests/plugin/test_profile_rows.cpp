// The rules every profile row keeps: a row that breaks one of them fails the build of every model,
// so each rule is tried here on a real row changed in one member.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "profile/ModelTable.h"

using namespace zenta;

namespace {

// The row comes back by value, so a case can change its copy without altering the table the other
// cases read. The name must be one ProfileIndex knows, which the test asserts before it calls
// this.
ModelProfile Row(const char* name) { return ProfileRow(ProfileIndex(name)); }

// One case: a model whose row keeps the rule, the change that should break it, and the rule to
// ask. The text in what serves twice, in the failure message and as the source of the test's name.
struct BrokenRow {
  const char* what;
  const char* model;
  std::function<void(ModelProfile&)> change;
  bool (*rule)(const ModelProfile&);
};

// A new case needs a model that passes the rule unchanged, or the first expectation fails. Its
// text must also stay distinct once spaces and punctuation are dropped, because gtest rejects two
// cases of the same name.
const BrokenRow kBrokenRows[] = {
    {"second-generation pages on the first generation", "Ambrel",
     [](ModelProfile& r) { r.portPage = PortPageVariant::ServerCheckBoxes; }, PortPageFitsLineage},
    {"GPRS pages on the second generation", "AmbrelQx", [](ModelProfile& r) { r.portPage = PortPageVariant::Gprs; },
     PortPageFitsLineage},
    {"Gorvan's pages on the four-connection lineage", "ElvrenQw",
     [](ModelProfile& r) { r.portPage = PortPageVariant::Gorvan; }, PortPageFitsLineage},
    {"check-box pages without the check boxes", "AmbrelQx",
     [](ModelProfile& r) { r.resources.variant = ResourceVariant::NoServerCheckBoxes; }, PortPageFitsResources},
    {"server labels with the check boxes", "CorvelQx",
     [](ModelProfile& r) { r.resources.variant = ResourceVariant::Standard; }, PortPageFitsResources},
    {"GPRS pages on the standard first-generation resources", "Ambrel_GPRS",
     [](ModelProfile& r) { r.resources.variant = ResourceVariant::Standard; }, PortPageFitsResources},
    {"first-generation pages on the GPRS resources", "Birkan",
     [](ModelProfile& r) { r.resources.variant = ResourceVariant::Gprs; }, PortPageFitsResources},
    {"four-connection pages on the first-generation resources", "ElvrenQw",
     [](ModelProfile& r) { r.resources.variant = ResourceVariant::Standard; }, PortPageFitsResources},
    {"a family-B variant on family A", "CorvelQx",
     [](ModelProfile& r) { r.resources.variant = ResourceVariant::FourConnection; }, PortPageFitsResources},
    {"first-generation pages on family A", "Corvel", [](ModelProfile& r) { r.resources.family = ResourceFamily::A; },
     PortPageFitsResources},
    {"Faltor's pages on Gorvan's family", "Faltor", [](ModelProfile& r) { r.resources.family = ResourceFamily::D; },
     PortPageFitsResources},
    {"a socket record short", "DastorQx", [](ModelProfile& r) { r.SocketCount = 95; }, RecordCountsFit},
    {"socket records of one connection a port", "BirkanQx", [](ModelProfile& r) { r.SocketCount = 8; },
     RecordCountsFit},
    {"fewer port records than ports", "Birkan", [](ModelProfile& r) { r.PortSettingCount = 7; }, RecordCountsFit},
    {"two network records", "Ambrel", [](ModelProfile& r) { r.NetCount = 2; }, RecordCountsFit},
    {"no port", "ElvrenQx",
     [](ModelProfile& r) {
       // Both counts go to zero together, so the sockets still agree with the ports and the rule
       // has to reject the missing port itself.
       r.PortCount = 0;
       r.SocketCount = 0;
     },
     RecordCountsFit},
    {"more status pages than port records", "CorvelQx", [](ModelProfile& r) { r.StatusPortPages = 3; },
     RecordCountsFit},
    {"no status page", "Faltor", [](ModelProfile& r) { r.StatusPortPages = 0; }, RecordCountsFit},
    {"the only port page hidden", "Gorvan", [](ModelProfile& r) { r.HidesFirstPortPage = true; }, RecordCountsFit},
    {"Save Default saving three times", "ElvrenQw", [](ModelProfile& r) { r.saveDefaultBroadcasts = 3; },
     RecordCountsFit},
};

class BrokenProfileRow : public ::testing::TestWithParam<BrokenRow> {};

}  // namespace

// The row as it stands keeps the rule, and the one change breaks it.
TEST_P(BrokenProfileRow, BreaksItsRule) {
  const BrokenRow& c = GetParam();
  // A fatal check, since Row would otherwise look up the table with a negative index.
  ASSERT_GE(ProfileIndex(c.model), 0) << c.model;
  ModelProfile row = Row(c.model);
  // Without this half a rule that refuses everything would pass the test.
  EXPECT_TRUE(c.rule(row)) << c.model << " as it stands";
  c.change(row);
  EXPECT_FALSE(c.rule(row)) << c.model << " with " << c.what;
}

INSTANTIATE_TEST_SUITE_P(OneChange, BrokenProfileRow, ::testing::ValuesIn(kBrokenRows),
                         [](const ::testing::TestParamInfo<BrokenRow>& info) {
                           // Makes a valid gtest name from the description by dropping what is not
                           // a letter or digit and raising the character after each gap. "a
                           // family-B variant on family A" becomes AFamilyBVariantOnFamilyA, and
                           // "no port" becomes NoPort.
                           std::string name;
                           bool upper = true;
                           for (const char* p = info.param.what; *p; ++p) {
                             // isalnum and toupper are undefined for negative values other than
                             // EOF, which a plain char can hold.
                             const unsigned char ch = static_cast<unsigned char>(*p);
                             if (!isalnum(ch)) {
                               upper = true;
                               continue;
                             }
                             // Letters inside a word keep their case, so GPRS stays GPRS.
                             name += upper ? static_cast<char>(toupper(ch)) : static_cast<char>(ch);
                             upper = false;
                           }
                           return name;
                         });
