#include "profile/ModelProfile.h"

#include <cstring>

namespace zenta {
namespace {

using L = Lineage;
using D = DuplicateRule;
using R = DuplicateResult;
using F = ResourceFamily;
using V = VersionFormat;
using P = PortPageVariant;
using S = DefaultsSections;

// Time-out columns shared by most models.
constexpr SettingTimeouts kShort{500, 500, 500, 1000, 1000};
constexpr QuickTimeouts kQuick{500, 1000, 1000};
constexpr DefaultTimeouts kDefaults{500, 1000, 1000};
constexpr BatchTimeouts kBatch1{1000, 1000, 1000};
constexpr BatchTimeouts kBatch2{1000, 1000, 0};
constexpr QueryTimeouts kQueryShort{500, 500, 500};
constexpr QueryTimeouts kQueryLong{2500, 500, 2500};

constexpr ModelProfile kProfiles[] = {
    // name, lineage, ports, connections, records (net/socket/port),
    // Setting1, Setting2, Quick, Default, Query, Batch1, Batch2, web password, timer,
    // duplicates (Setting1, Setting2, batch, result), resources, version, port page, defaults
    {"AmbrelQx", L::SecondGeneration, 4, 6, 1, 24, 4,
     {2500, 2500, 2500, 3000, 2000}, {2500, 2500, 2500, 2000, 1000}, kQuick, kDefaults, kQueryLong, kBatch1, kBatch2,
     500, 500, D::None, D::SocketPairsOfDifferentPorts, D::SocketPairsOfDifferentPorts, R::Unchanged,
     F::A, V::HexBytes, P::ServerCheckBoxes, S::SecondGeneration},
    {"DastorQx", L::SecondGeneration, 16, 6, 1, 96, 16,
     {2500, 500, 2500, 3000, 2000}, {2500, 500, 2500, 3000, 2000}, kQuick, kDefaults, kQueryLong, kBatch1, kBatch2,
     500, 500, D::None, D::SocketPairsOfDifferentPorts, D::SocketPairsOfDifferentPorts, R::Unchanged,
     F::A, V::HexBytes, P::ServerCheckBoxes, S::SecondGeneration},
    {"BirkanQx", L::SecondGeneration, 8, 6, 1, 48, 8,
     {2500, 2500, 2500, 3000, 2000}, {2500, 500, 2500, 3000, 2000}, kQuick, kDefaults, kQueryLong, kBatch1, kBatch2,
     500, 500, D::None, D::SocketPairsOfDifferentPorts, D::SocketPairsOfDifferentPorts, R::Unchanged,
     F::A, V::HexBytes, P::ServerCheckBoxes, S::SecondGeneration},
    {"CorvelQx", L::SecondGeneration, 2, 6, 1, 12, 2,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::SocketPairsOfDifferentPorts, D::SocketPairsOfDifferentPorts, R::Unchanged,
     F::A, V::HexBytes, P::NoServerCheckBoxes, S::SecondGeneration},
    {"ElvrenQx", L::SecondGeneration, 1, 6, 1, 6, 1,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::None, D::None, R::Unchanged,
     F::A, V::HexBytes, P::NoServerCheckBoxes, S::SecondGeneration},
    {"ElvrenQw", L::FourConnection, 1, 4, 1, 4, 4,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::FourConnection, D::FourConnection, R::Unchanged,
     F::B, V::HexBytes, P::FourConnection, S::FourConnection},
    {"Ambrel", L::FirstGeneration, 4, 1, 1, 4, 4,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::EveryPairOfPorts, D::EveryPairOfPorts, D::EveryPairOfPorts, R::Unchanged,
     F::B, V::HexBytesTwoDigits, P::FirstGeneration, S::FirstGeneration},
    {"Birkan", L::FirstGeneration, 8, 1, 1, 8, 8,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::EveryPairOfPorts, D::EveryPairOfPorts, D::EveryPairOfPorts, R::MinusOne,
     F::B, V::HexBytesTwoDigits, P::FirstGeneration, S::FirstGeneration},
    {"Corvel", L::FirstGeneration, 2, 1, 1, 2, 2,
     {500, 1000, 500, 3000, 3000}, {1000, 500, 500, 3000, 1000}, {1000, 3000, 3000}, {500, 3000, 1000},
     {1000, 1000, 500}, {3000, 3000, 0}, {3000, 1000, 0},
     500, 500, D::Port0AgainstPort1, D::Port0AgainstPort1, D::Port0AgainstPort1, R::MinusOne,
     F::B, V::HexBytesTwoDigits, P::FirstGeneration, S::FirstGeneration},
    {"Ambrel_GPRS", L::FirstGeneration, 4, 1, 1, 4, 4,
     {1000, 500, 500, 1000, 1000}, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::EveryPairOfPorts, D::EveryPairOfPorts, D::EveryPairOfPorts, R::Unchanged,
     F::B, V::HexBytesTwoDigits, P::FirstGeneration, S::FirstGeneration},
    {"Faltor", L::OlderSinglePort, 1, 1, 1, 1, 1,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::None, D::None, R::Unchanged,
     F::C, V::HexBytes, P::Faltor, S::Faltor},
    {"Gorvan", L::OlderSinglePort, 1, 1, 1, 1, 1,
     {500, 500, 0, 1000, 1000}, {500, 500, 0, 1000, 1000}, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::None, D::None, R::Unchanged,
     F::D, V::MajorMinor, P::Gorvan, S::Gorvan},
};

}  // namespace

const ModelProfile* FindProfile(const char* name) {
  for (const ModelProfile& p : kProfiles)
    if (strcmp(p.Name, name) == 0) return &p;
  return nullptr;
}

const ModelProfile* AllProfiles(int* count) {
  *count = static_cast<int>(sizeof(kProfiles) / sizeof(kProfiles[0]));
  return kProfiles;
}

}  // namespace zenta
