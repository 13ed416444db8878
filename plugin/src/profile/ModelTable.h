// The profile rows of all twelve models, visible at compile time so that each deliverable's
// generated application file can check its row (name, lineage, resource family) while building.
#pragma once
#include "profile/ModelProfile.h"

namespace zenta {
namespace profile_table {

using L = Lineage;
using D = DuplicateRule;
using R = DuplicateResult;
using M = DuplicateMessage;
using F = ResourceFamily;
using V = VersionFormat;
using P = PortPageVariant;
using S = DefaultsSections;
using B = ButtonShift;
using G = LoadDefaultRefresh;

// Time-out columns shared by most models.
constexpr SettingTimeouts kShort{500, 500, 500, 1000, 1000};
constexpr QuickTimeouts kQuick{500, 1000, 1000};
constexpr DefaultTimeouts kDefaults{500, 1000, 1000};
constexpr BatchTimeouts kBatch1{1000, 1000, 1000};
constexpr BatchTimeouts kBatch2{1000, 1000, 0};
constexpr QueryTimeouts kQueryShort{500, 500, 500};
constexpr QueryTimeouts kQueryLong{2500, 500, 2500};

inline constexpr ModelProfile kProfiles[] = {
    // name, lineage, family, ports, connections, records (net/socket/port),
    // Setting1, Setting2, Quick, Default, Query, Batch1, Batch2, web password, timer,
    // duplicates (Setting1, Setting2, batch, result, message of the settings and of the batch exports), version, port page, defaults,
    // status port pages, port 0 hidden, button shift, Save Default broadcasts, Load Default
    // refresh, renumbered index fields, batch device-port step
    {"AmbrelQx", L::SecondGeneration, F::A, 4, 6, 1, 24, 4,
     {2500, 2500, 2500, 3000, 2000}, {2500, 2500, 2500, 2000, 1000}, kQuick, kDefaults, kQueryLong, kBatch1, kBatch2,
     500, 500, D::None, D::SocketPairsOfDifferentPorts, D::FirstRecordsOfPorts, R::Unchanged, M::String, M::Literal,
     V::HexBytes, P::ServerCheckBoxes, S::Numbered, 4, false, B::QuarterOfOk, 2, G::Once, true, 0},
    {"DastorQx", L::SecondGeneration, F::A, 16, 6, 1, 96, 16,
     {2500, 500, 2500, 3000, 2000}, {2500, 500, 2500, 3000, 2000}, kQuick, kDefaults, kQueryLong, kBatch1, kBatch2,
     500, 500, D::None, D::SocketPairsOfDifferentPorts, D::FirstRecordsOfPorts, R::Unchanged, M::String, M::Literal,
     V::HexBytes, P::ServerCheckBoxes, S::Numbered, 16, false, B::QuarterOfOk, 2, G::Once, true, 0},
    {"BirkanQx", L::SecondGeneration, F::A, 8, 6, 1, 48, 8,
     {2500, 2500, 2500, 3000, 2000}, {2500, 500, 2500, 3000, 2000}, kQuick, kDefaults, kQueryLong, kBatch1, kBatch2,
     500, 500, D::None, D::SocketPairsOfDifferentPorts, D::FirstRecordsOfPorts, R::Unchanged, M::String, M::Literal,
     V::HexBytes, P::ServerCheckBoxes, S::Numbered, 8, false, B::QuarterOfOk, 2, G::Once, true, 0},
    {"CorvelQx", L::SecondGeneration, F::A, 2, 6, 1, 12, 2,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::SocketPairsOfDifferentPorts, D::FirstRecordsOfPorts, R::Unchanged, M::String, M::Literal,
     V::HexBytes, P::NoServerCheckBoxes, S::Numbered, 2, false, B::QuarterOfOk, 2, G::Once, true, 0},
    {"ElvrenQx", L::SecondGeneration, F::A, 1, 6, 1, 6, 1,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::None, D::None, R::Unchanged, M::String, M::Literal,
     V::HexBytes, P::NoServerCheckBoxes, S::Numbered, 1, false, B::QuarterOfOk, 2, G::Once, true, 0},
    {"ElvrenQw", L::FourConnection, F::B, 1, 4, 1, 4, 4,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::EveryPairOfRecords, D::FirstRecordsOfPorts, R::Unchanged, M::String, M::String,
     V::HexBytes, P::FourConnection, S::Numbered, 4, false, B::QuarterOfOk, 1, G::PerPort, false, 0},
    {"Ambrel", L::FirstGeneration, F::B, 4, 1, 1, 4, 4,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::EveryPairOfRecords, D::EveryPairOfRecords, D::EveryPairOfRecords, R::Unchanged, M::Literal, M::Literal,
     V::HexBytesTwoDigits, P::FirstGeneration, S::NumberedPortByPort, 4, false, B::QuarterOfOk, 1, G::PerPort, false, 0},
    {"Birkan", L::FirstGeneration, F::B, 8, 1, 1, 8, 8,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::EveryPairOfRecords, D::EveryPairOfRecords, D::EveryPairOfRecords, R::MinusOne, M::Literal, M::Literal,
     V::HexBytesTwoDigits, P::FirstGeneration, S::NumberedPortByPort, 8, false, B::None, 1, G::PerPort, false, 0},
    {"Corvel", L::FirstGeneration, F::B, 2, 1, 1, 2, 2,
     {500, 1000, 500, 3000, 3000}, {1000, 500, 500, 3000, 1000}, {1000, 3000, 3000}, {500, 3000, 1000},
     {1000, 1000, 500}, {3000, 3000, 0}, {3000, 1000, 0},
     500, 500, D::Port0AgainstPort1, D::Port0AgainstPort1, D::Port0AgainstPort1, R::MinusOne, M::Literal, M::Literal,
     V::HexBytesTwoDigits, P::FirstGeneration, S::NumberedPortByPort, 2, false, B::None, 1, G::PerPort, false, 0},
    {"Ambrel_GPRS", L::FirstGeneration, F::B, 4, 1, 1, 4, 4,
     {1000, 500, 500, 1000, 1000}, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::EveryPairOfRecords, D::EveryPairOfRecords, D::EveryPairOfRecords, R::Unchanged, M::Literal, M::Literal,
     V::HexBytesTwoDigits, P::Gprs, S::NumberedPortByPort, 4, true, B::QuarterOfOk, 1, G::PerPort, false, 1},
    {"Faltor", L::OlderSinglePort, F::C, 1, 1, 1, 1, 1,
     kShort, kShort, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::None, D::None, R::Unchanged, M::String, M::String,
     V::HexBytes, P::Faltor, S::Unnumbered, 1, false, B::QuarterOfOk, 1, G::Once, false, 0},
    {"Gorvan", L::OlderSinglePort, F::D, 1, 1, 1, 1, 1,
     {500, 500, 0, 1000, 1000}, {500, 500, 0, 1000, 1000}, kQuick, kDefaults, kQueryShort, kBatch1, kBatch2,
     500, 500, D::None, D::None, D::None, R::Unchanged, M::String, M::String,
     V::MajorMinor, P::Gorvan, S::Unnumbered, 1, false, B::QuarterOfOk, 1, G::Once, false, 0},
};

constexpr int kProfileCount = static_cast<int>(sizeof(kProfiles) / sizeof(kProfiles[0]));

constexpr bool SameName(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace profile_table

// The row number of a model, -1 for a name the table does not hold (usable at compile time).
constexpr int ProfileIndex(const char* name) {
  for (int i = 0; i < profile_table::kProfileCount; ++i)
    if (profile_table::SameName(profile_table::kProfiles[i].Name, name)) return i;
  return -1;
}

constexpr const ModelProfile& ProfileRow(int index) { return profile_table::kProfiles[index]; }

}  // namespace zenta
