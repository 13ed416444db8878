// The profile rows of all twelve models, visible at compile time so that each deliverable's
// generated application file can check its row against its build line (name, lineage, resource
// family and variant) while building. A row names every member: a member left out fails the
// build, and the rules after the table hold for every row.
#pragma once
#include "profile/ModelProfile.h"

namespace zenta {
namespace profile_table {

// Time-out sets shared by most models.
constexpr SettingTimeouts kShort{.get = 500, .info = 500, .name = 500, .set = 1000, .apply = 1000};
// A quick export has no time-outs for info or name calls. Every row shares this set except
// Corvel's, which spells out longer times of its own.
constexpr QuickTimeouts kQuick{.get = 500, .set = 1000, .apply = 1000};
// Shared by every row but Corvel's, which allows 3000 ms for set and keeps the other two times.
constexpr DefaultTimeouts kDefaults{.info = 500, .set = 1000, .apply = 1000};
// Used by the rows with at most 12 socket records, apart from Corvel's, which gives status and
// info 1000 ms each.
constexpr QueryTimeouts kQueryShort{.status = 500, .info = 500, .poll = 500};
// Status and poll get five times as long as in kQueryShort, info the same. The three rows with the
// most socket records use it: AmbrelQx with 24, BirkanQx with 48 and DastorQx with 96.
constexpr QueryTimeouts kQueryLong{.status = 2500, .info = 500, .poll = 2500};
// A value above 0 in entry0Again asks for one more apply of entry 0 and is also the time-out of
// that call. Corvel's row sets it to 0 for both batch sets.
constexpr BatchTimeouts kBatch1{.set = 1000, .apply = 1000, .entry0Again = 1000};
// Same set and apply times as kBatch1. The 0 is a switch, not a time-out: entry 0 gets no extra
// apply.
constexpr BatchTimeouts kBatch2{.set = 1000, .apply = 1000, .entry0Again = 0};

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
// The members of a row must stand in the order ModelProfile declares them, as designated
// initializers require. The table is inline, so every source file that includes it shares one
// array, and pointers and references to its rows stay valid for the whole run. Rows are found by
// name, so their order matters only to code that keeps a row number or walks the table. Counts are
// written out rather than computed: a change to PortCount or ConnectionsPerPort needs a matching
// SocketCount, as in DastorQx's 16 x 6 = 96, or RecordCountsFit stops the build.
inline constexpr ModelProfile kProfiles[] = {
    {.Name = "AmbrelQx",
     .device = {.modelId = 1, .modelCode = 0x1A},
     .lineage = Lineage::SecondGeneration,
     .resources = {.family = ResourceFamily::A, .variant = ResourceVariant::Standard},
     .portPage = PortPageVariant::ServerCheckBoxes,
     .moduleState = ModuleState::Switched,
     .PortCount = 4, .ConnectionsPerPort = 6, .NetCount = 1, .SocketCount = 24, .PortSettingCount = 4,
     .setting1 = {.get = 2500, .info = 2500, .name = 2500, .set = 3000, .apply = 2000},
     .setting2 = {.get = 2500, .info = 2500, .name = 2500, .set = 2000, .apply = 1000},
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryLong, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::None, .setting2 = DuplicateRule::SocketPairsOfDifferentPorts,
                    .batch = DuplicateRule::FirstRecordsOfPorts, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::String, .batchMessage = DuplicateMessage::Literal},
     .version = VersionFormat::HexBytes, .defaultsSections = DefaultsSections::Numbered,
     .StatusPortPages = 4, .HidesFirstPortPage = false, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 2, .loadDefaultRefresh = LoadDefaultRefresh::Once,
     .renumbersIndexFields = true, .batch1DevicePortStep = 0},
    {.Name = "DastorQx",
     .device = {.modelId = 2, .modelCode = 0x1B},
     .lineage = Lineage::SecondGeneration,
     .resources = {.family = ResourceFamily::A, .variant = ResourceVariant::Standard},
     .portPage = PortPageVariant::ServerCheckBoxes,
     .moduleState = ModuleState::Switched,
     .PortCount = 16, .ConnectionsPerPort = 6, .NetCount = 1, .SocketCount = 96, .PortSettingCount = 16,
     .setting1 = {.get = 2500, .info = 500, .name = 2500, .set = 3000, .apply = 2000},
     .setting2 = {.get = 2500, .info = 500, .name = 2500, .set = 3000, .apply = 2000},
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryLong, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::None, .setting2 = DuplicateRule::SocketPairsOfDifferentPorts,
                    .batch = DuplicateRule::FirstRecordsOfPorts, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::String, .batchMessage = DuplicateMessage::Literal},
     .version = VersionFormat::HexBytes, .defaultsSections = DefaultsSections::Numbered,
     .StatusPortPages = 16, .HidesFirstPortPage = false, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 2, .loadDefaultRefresh = LoadDefaultRefresh::Once,
     .renumbersIndexFields = true, .batch1DevicePortStep = 0},
    {.Name = "BirkanQx",
     .device = {.modelId = 3, .modelCode = 0x1C},
     .lineage = Lineage::SecondGeneration,
     .resources = {.family = ResourceFamily::A, .variant = ResourceVariant::Standard},
     .portPage = PortPageVariant::ServerCheckBoxes,
     .moduleState = ModuleState::Switched,
     .PortCount = 8, .ConnectionsPerPort = 6, .NetCount = 1, .SocketCount = 48, .PortSettingCount = 8,
     .setting1 = {.get = 2500, .info = 2500, .name = 2500, .set = 3000, .apply = 2000},
     .setting2 = {.get = 2500, .info = 500, .name = 2500, .set = 3000, .apply = 2000},
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryLong, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::None, .setting2 = DuplicateRule::SocketPairsOfDifferentPorts,
                    .batch = DuplicateRule::FirstRecordsOfPorts, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::String, .batchMessage = DuplicateMessage::Literal},
     .version = VersionFormat::HexBytes, .defaultsSections = DefaultsSections::Numbered,
     .StatusPortPages = 8, .HidesFirstPortPage = false, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 2, .loadDefaultRefresh = LoadDefaultRefresh::Once,
     .renumbersIndexFields = true, .batch1DevicePortStep = 0},
    {.Name = "CorvelQx",
     .device = {.modelId = 4, .modelCode = 0x1D},
     .lineage = Lineage::SecondGeneration,
     .resources = {.family = ResourceFamily::A, .variant = ResourceVariant::NoServerCheckBoxes},
     .portPage = PortPageVariant::NoServerCheckBoxes,
     .moduleState = ModuleState::Switched,
     .PortCount = 2, .ConnectionsPerPort = 6, .NetCount = 1, .SocketCount = 12, .PortSettingCount = 2,
     .setting1 = kShort,
     .setting2 = kShort,
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryShort, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::None, .setting2 = DuplicateRule::SocketPairsOfDifferentPorts,
                    .batch = DuplicateRule::FirstRecordsOfPorts, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::String, .batchMessage = DuplicateMessage::Literal},
     .version = VersionFormat::HexBytes, .defaultsSections = DefaultsSections::Numbered,
     .StatusPortPages = 2, .HidesFirstPortPage = false, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 2, .loadDefaultRefresh = LoadDefaultRefresh::Once,
     .renumbersIndexFields = true, .batch1DevicePortStep = 0},
    {.Name = "ElvrenQx",
     .device = {.modelId = 5, .modelCode = 0x1E},
     .lineage = Lineage::SecondGeneration,
     .resources = {.family = ResourceFamily::A, .variant = ResourceVariant::NoServerCheckBoxes},
     .portPage = PortPageVariant::NoServerCheckBoxes,
     .moduleState = ModuleState::Switched,
     .PortCount = 1, .ConnectionsPerPort = 6, .NetCount = 1, .SocketCount = 6, .PortSettingCount = 1,
     .setting1 = kShort,
     .setting2 = kShort,
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryShort, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::None, .setting2 = DuplicateRule::None,
                    .batch = DuplicateRule::None, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::String, .batchMessage = DuplicateMessage::Literal},
     .version = VersionFormat::HexBytes, .defaultsSections = DefaultsSections::Numbered,
     .StatusPortPages = 1, .HidesFirstPortPage = false, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 2, .loadDefaultRefresh = LoadDefaultRefresh::Once,
     .renumbersIndexFields = true, .batch1DevicePortStep = 0},
    {.Name = "ElvrenQw",
     .device = {.modelId = 6, .modelCode = 0x1F},
     .lineage = Lineage::FourConnection,
     .resources = {.family = ResourceFamily::B, .variant = ResourceVariant::FourConnection},
     .portPage = PortPageVariant::FourConnection,
     .moduleState = ModuleState::Switched,
     .PortCount = 1, .ConnectionsPerPort = 4, .NetCount = 1, .SocketCount = 4, .PortSettingCount = 4,
     .setting1 = kShort,
     .setting2 = kShort,
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryShort, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::None, .setting2 = DuplicateRule::EveryPairOfRecords,
                    .batch = DuplicateRule::FirstRecordsOfPorts, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::String, .batchMessage = DuplicateMessage::String},
     .version = VersionFormat::HexBytes, .defaultsSections = DefaultsSections::Numbered,
     .StatusPortPages = 4, .HidesFirstPortPage = false, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 1, .loadDefaultRefresh = LoadDefaultRefresh::PerPort,
     .renumbersIndexFields = false, .batch1DevicePortStep = 0},
    {.Name = "Ambrel",
     .device = {.modelId = 7, .modelCode = 0x0A},
     .lineage = Lineage::FirstGeneration,
     .resources = {.family = ResourceFamily::B, .variant = ResourceVariant::Standard},
     .portPage = PortPageVariant::FirstGeneration,
     .moduleState = ModuleState::Switched,
     .PortCount = 4, .ConnectionsPerPort = 1, .NetCount = 1, .SocketCount = 4, .PortSettingCount = 4,
     .setting1 = kShort,
     .setting2 = kShort,
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryShort, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::EveryPairOfRecords, .setting2 = DuplicateRule::EveryPairOfRecords,
                    .batch = DuplicateRule::EveryPairOfRecords, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::Literal, .batchMessage = DuplicateMessage::Literal},
     .version = VersionFormat::HexBytesTwoDigits, .defaultsSections = DefaultsSections::NumberedPortByPort,
     .StatusPortPages = 4, .HidesFirstPortPage = false, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 1, .loadDefaultRefresh = LoadDefaultRefresh::PerPort,
     .renumbersIndexFields = false, .batch1DevicePortStep = 0},
    {.Name = "Birkan",
     .device = {.modelId = 8, .modelCode = 0x0B},
     .lineage = Lineage::FirstGeneration,
     .resources = {.family = ResourceFamily::B, .variant = ResourceVariant::UnspacedServerLabel},
     .portPage = PortPageVariant::FirstGeneration,
     .moduleState = ModuleState::Switched,
     .PortCount = 8, .ConnectionsPerPort = 1, .NetCount = 1, .SocketCount = 8, .PortSettingCount = 8,
     .setting1 = kShort,
     .setting2 = kShort,
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryShort, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::EveryPairOfRecords, .setting2 = DuplicateRule::EveryPairOfRecords,
                    .batch = DuplicateRule::EveryPairOfRecords, .result = DuplicateResult::MinusOne,
                    .settingMessage = DuplicateMessage::Literal, .batchMessage = DuplicateMessage::Literal},
     .version = VersionFormat::HexBytesTwoDigits, .defaultsSections = DefaultsSections::NumberedPortByPort,
     .StatusPortPages = 8, .HidesFirstPortPage = false, .buttonShift = ButtonShift::None,
     .saveDefaultBroadcasts = 1, .loadDefaultRefresh = LoadDefaultRefresh::PerPort,
     .renumbersIndexFields = false, .batch1DevicePortStep = 0},
    {.Name = "Corvel",
     .device = {.modelId = 9, .modelCode = 0x0C},
     .lineage = Lineage::FirstGeneration,
     .resources = {.family = ResourceFamily::B, .variant = ResourceVariant::Standard},
     .portPage = PortPageVariant::FirstGeneration,
     .moduleState = ModuleState::Switched,
     .PortCount = 2, .ConnectionsPerPort = 1, .NetCount = 1, .SocketCount = 2, .PortSettingCount = 2,
     .setting1 = {.get = 500, .info = 1000, .name = 500, .set = 3000, .apply = 3000},
     .setting2 = {.get = 1000, .info = 500, .name = 500, .set = 3000, .apply = 1000},
     .quick = {.get = 1000, .set = 3000, .apply = 3000}, .defaults = {.info = 500, .set = 3000, .apply = 1000},
     .query = {.status = 1000, .info = 1000, .poll = 500},
     .batch1 = {.set = 3000, .apply = 3000, .entry0Again = 0}, .batch2 = {.set = 3000, .apply = 1000, .entry0Again = 0},
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::Port0AgainstPort1, .setting2 = DuplicateRule::Port0AgainstPort1,
                    .batch = DuplicateRule::Port0AgainstPort1, .result = DuplicateResult::MinusOne,
                    .settingMessage = DuplicateMessage::Literal, .batchMessage = DuplicateMessage::Literal},
     .version = VersionFormat::HexBytesTwoDigits, .defaultsSections = DefaultsSections::NumberedPortByPort,
     .StatusPortPages = 2, .HidesFirstPortPage = false, .buttonShift = ButtonShift::None,
     .saveDefaultBroadcasts = 1, .loadDefaultRefresh = LoadDefaultRefresh::PerPort,
     .renumbersIndexFields = false, .batch1DevicePortStep = 0},
    {.Name = "Ambrel_GPRS",
     .device = {.modelId = 10, .modelCode = 0x0D},
     .lineage = Lineage::FirstGeneration,
     .resources = {.family = ResourceFamily::B, .variant = ResourceVariant::Gprs},
     .portPage = PortPageVariant::Gprs,
     .moduleState = ModuleState::Switched,
     .PortCount = 4, .ConnectionsPerPort = 1, .NetCount = 1, .SocketCount = 4, .PortSettingCount = 4,
     .setting1 = {.get = 1000, .info = 500, .name = 500, .set = 1000, .apply = 1000},
     .setting2 = kShort,
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryShort, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::EveryPairOfRecords, .setting2 = DuplicateRule::EveryPairOfRecords,
                    .batch = DuplicateRule::EveryPairOfRecords, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::Literal, .batchMessage = DuplicateMessage::Literal},
     .version = VersionFormat::HexBytesTwoDigits, .defaultsSections = DefaultsSections::NumberedPortByPort,
     .StatusPortPages = 4, .HidesFirstPortPage = true, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 1, .loadDefaultRefresh = LoadDefaultRefresh::PerPort,
     .renumbersIndexFields = false, .batch1DevicePortStep = 1},
    {.Name = "Faltor",
     .device = {.modelId = 11, .modelCode = 0x30},
     .lineage = Lineage::OlderSinglePort,
     .resources = {.family = ResourceFamily::C, .variant = ResourceVariant::Standard},
     .portPage = PortPageVariant::Faltor,
     .moduleState = ModuleState::Switched,
     .PortCount = 1, .ConnectionsPerPort = 1, .NetCount = 1, .SocketCount = 1, .PortSettingCount = 1,
     .setting1 = kShort,
     .setting2 = kShort,
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryShort, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::None, .setting2 = DuplicateRule::None,
                    .batch = DuplicateRule::None, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::String, .batchMessage = DuplicateMessage::String},
     .version = VersionFormat::HexBytes, .defaultsSections = DefaultsSections::Unnumbered,
     .StatusPortPages = 1, .HidesFirstPortPage = false, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 1, .loadDefaultRefresh = LoadDefaultRefresh::Once,
     .renumbersIndexFields = false, .batch1DevicePortStep = 0},
    {.Name = "Gorvan",
     .device = {.modelId = 12, .modelCode = 0x31},
     .lineage = Lineage::OlderSinglePort,
     .resources = {.family = ResourceFamily::D, .variant = ResourceVariant::Standard},
     .portPage = PortPageVariant::Gorvan,
     .moduleState = ModuleState::Kept,
     .PortCount = 1, .ConnectionsPerPort = 1, .NetCount = 1, .SocketCount = 1, .PortSettingCount = 1,
     .setting1 = {.get = 500, .info = 500, .name = 0, .set = 1000, .apply = 1000},
     .setting2 = {.get = 500, .info = 500, .name = 0, .set = 1000, .apply = 1000},
     .quick = kQuick, .defaults = kDefaults,
     .query = kQueryShort, .batch1 = kBatch1, .batch2 = kBatch2,
     .webPasswordTimeout = 500, .statusTimerMs = 500,
     .duplicates = {.setting1 = DuplicateRule::None, .setting2 = DuplicateRule::None,
                    .batch = DuplicateRule::None, .result = DuplicateResult::Unchanged,
                    .settingMessage = DuplicateMessage::String, .batchMessage = DuplicateMessage::String},
     .version = VersionFormat::MajorMinor, .defaultsSections = DefaultsSections::Unnumbered,
     .StatusPortPages = 1, .HidesFirstPortPage = false, .buttonShift = ButtonShift::QuarterOfOk,
     .saveDefaultBroadcasts = 1, .loadDefaultRefresh = LoadDefaultRefresh::Once,
     .renumbersIndexFields = false, .batch1DevicePortStep = 0},
};
#pragma GCC diagnostic pop

// Taken from the array itself, so a new row is counted without an edit here; the twelve rows give
// 12. The cast makes it an int, like the indices and the -1 of ProfileIndex that it is used with.
constexpr int kProfileCount = static_cast<int>(sizeof(kProfiles) / sizeof(kProfiles[0]));

// Compares two names at compile time, where strcmp cannot be relied on. The match is exact and
// case-sensitive, and both pointers must lead to zero-terminated texts. The loop stops at the
// first difference or at the end of a, so it never reads past the end of the shorter name.
constexpr bool SameName(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  // Equal here only when both texts ended together. "Ambrel" against "AmbrelQx" stops with the
  // terminator facing 'Q' and gives false, so a name that is the beginning of another does not
  // match it.
  return *a == *b;
}

}  // namespace profile_table

// ---- the rules every row keeps ------------------------------------------------------------------

// The port pages a lineage builds: the second generation with or without server check boxes, the
// first generation with or without the GPRS work modes, the others their own.
constexpr bool PortPageFitsLineage(const ModelProfile& row) {
  // The switch has no default, so a compiler that warns about unhandled enumerators points here
  // when a port page variant is added. Until the new variant gets a case, a row using it falls
  // through to the false at the end and fails the build.
  switch (row.portPage) {
    // The two variants differ in their server check boxes, not in lineage. Which of them a row may
    // name is settled by PortPageFitsResources, so a row has to pass both rules.
    case PortPageVariant::ServerCheckBoxes:
    case PortPageVariant::NoServerCheckBoxes: return row.lineage == Lineage::SecondGeneration;
    // Ambrel, Birkan and Corvel take the first of these two variants, Ambrel_GPRS the second; all
    // four rows are FirstGeneration.
    case PortPageVariant::FirstGeneration:
    case PortPageVariant::Gprs: return row.lineage == Lineage::FirstGeneration;
    // Variant and lineage carry the same name but belong to different enumerations, so each is
    // compared with its own type. ElvrenQw is the one row that uses them.
    case PortPageVariant::FourConnection: return row.lineage == Lineage::FourConnection;
    // The two older single-port models have a page each but share a lineage, so this rule alone
    // would let Faltor's row name Gorvan's page. The resource family, C against D, tells them
    // apart in the next rule.
    case PortPageVariant::Faltor:
    case PortPageVariant::Gorvan: return row.lineage == Lineage::OlderSinglePort;
  }
  // Reached by a variant without a case above, and by a value cast from outside the enumeration;
  // either is refused rather than let through.
  return false;
}

// The templates the port pages need are those of the row's resource family and variant.
constexpr bool PortPageFitsResources(const ModelProfile& row) {
  // Family and variant are checked as a pair, because a variant means something only within its
  // family: Standard occurs in families A, B, C and D, and each time stands for other templates.
  const Resources r = row.resources;
  // The lambda captures the pair by value and does nothing that is barred at compile time, so it
  // may be called inside this constexpr function and from the static_assert below.
  const auto is = [r](ResourceFamily family, ResourceVariant variant) {
    return r.family == family && r.variant == variant;
  };
  // Each page variant lists the family and variant pairs it accepts. A new resource variant has to
  // be added to the case of every page it can serve, or the rows using it will not build.
  switch (row.portPage) {
    // AmbrelQx, DastorQx and BirkanQx pass here. With the variant NoServerCheckBoxes the same
    // family is refused, since that variant's page 196 has static labels where this page expects
    // check boxes.
    case PortPageVariant::ServerCheckBoxes: return is(ResourceFamily::A, ResourceVariant::Standard);
    case PortPageVariant::NoServerCheckBoxes: return is(ResourceFamily::A, ResourceVariant::NoServerCheckBoxes);
    // The one page variant that accepts two resource variants: Ambrel and Corvel pass with
    // Standard, Birkan with UnspacedServerLabel, which changes only the wording of a label.
    case PortPageVariant::FirstGeneration:
      return is(ResourceFamily::B, ResourceVariant::Standard) ||
             is(ResourceFamily::B, ResourceVariant::UnspacedServerLabel);
    // Gprs resources fit only the Gprs page, and that page fits no other resources, so a row has
    // to change both values together.
    case PortPageVariant::Gprs: return is(ResourceFamily::B, ResourceVariant::Gprs);
    case PortPageVariant::FourConnection: return is(ResourceFamily::B, ResourceVariant::FourConnection);
    // Families C and D each have one accepted pair. Standard alone says nothing here; it is the
    // family that separates the Faltor page from the Gorvan page.
    case PortPageVariant::Faltor: return is(ResourceFamily::C, ResourceVariant::Standard);
    case PortPageVariant::Gorvan: return is(ResourceFamily::D, ResourceVariant::Standard);
  }
  // A page variant without a case has no known templates, so the row is refused at build time
  // instead of failing when the sheet looks for its template.
  return false;
}

// One network record; a socket record for every connection of every port; at least a port record
// for every port; status pages for no more than the port records; a hidden first port page only
// where another port page is left; Save Default saves once or twice.
constexpr bool RecordCountsFit(const ModelProfile& row) {
  // ElvrenQw shows why port records and ports are counted apart: 1 port x 4 connections gives 4
  // socket records, yet the row has 4 port records and 4 status pages. Status pages are therefore
  // limited by PortSettingCount, not by PortCount; the latter would refuse this row. The test of
  // HidesFirstPortPage reads as "if hidden, then more than one port": Ambrel_GPRS passes with 4
  // ports, and a row that hides nothing passes with any number. The lower bounds of 1 also rule
  // out zero or negative counts, which could otherwise satisfy the product.
  return row.NetCount == 1 && row.PortCount >= 1 && row.ConnectionsPerPort >= 1 &&
         row.SocketCount == row.PortCount * row.ConnectionsPerPort && row.PortSettingCount >= row.PortCount &&
         row.StatusPortPages >= 1 && row.StatusPortPages <= row.PortSettingCount &&
         (!row.HidesFirstPortPage || row.PortCount > 1) &&
         (row.saveDefaultBroadcasts == 1 || row.saveDefaultBroadcasts == 2);
}

namespace profile_table {

// Takes the rule as a plain function pointer, so one loop serves all the row rules. A rule must
// itself be constexpr, or the static_assert that calls it is no constant expression and does not
// compile.
constexpr bool EveryRow(bool (*rule)(const ModelProfile&)) {
  // Stops at the first row that breaks the rule. The result does not say which row that was, so
  // after a failed assertion the rows changed last are the place to start looking.
  for (const ModelProfile& row : kProfiles)
    if (!rule(row)) return false;
  // Every row has passed. An empty table cannot get here by mistake, since an array without a size
  // needs at least one row to compile.
  return true;
}

// ProfileIndex returns the first row with a matching name, so a second row of the same name could
// never be found and its model would silently run with the other row's constants.
constexpr bool NamesAreUnique() {
  // The inner loop starts at i + 1, so a row is not compared with itself and each pair is looked
  // at once: 12 rows make 12 x 11 / 2 = 66 comparisons.
  for (int i = 0; i < kProfileCount; ++i)
    for (int j = i + 1; j < kProfileCount; ++j)
      if (SameName(kProfiles[i].Name, kProfiles[j].Name)) return false;
  // No pair matched. Names that differ in one letter, such as ElvrenQx and ElvrenQw, or in length,
  // such as Corvel and CorvelQx, count as different.
  return true;
}

// Two models sharing a model code would share a defaults file.
constexpr bool DeviceIdentitiesAreUnique() {
  // One equal value is enough to reject a pair, so model number and model code must each be unique
  // by themselves. The file name comes from the code as "%04X": AmbrelQx's 0x1A gives "001A" and
  // Ambrel's 0x0A gives "000A", which stay apart.
  for (int i = 0; i < kProfileCount; ++i)
    for (int j = i + 1; j < kProfileCount; ++j)
      if (kProfiles[i].device.modelId == kProfiles[j].device.modelId ||
          kProfiles[i].device.modelCode == kProfiles[j].device.modelCode)
        return false;
  // Numbers and codes are compared only with their own kind: CorvelQx may have model number 4 even
  // if another row had 4 as its model code.
  return true;
}

// These assertions run in every source file that includes this header, so a bad row stops the
// build before a plug-in is linked. They have to stand below the table and the rule functions,
// whose bodies must be known to be evaluated here.
static_assert(NamesAreUnique(), "two profile rows carry the same name");
static_assert(DeviceIdentitiesAreUnique(), "two profile rows carry the same model number or model code");
// The rule functions live in the enclosing namespace zenta, outside profile_table, and are found
// from here without a qualifier. Passing the name converts the function to the pointer EveryRow
// expects.
static_assert(EveryRow(PortPageFitsLineage), "a profile row names port pages its lineage does not build");
// Needed besides the lineage rule: a row could name a page its lineage builds while its resources
// lack the templates for it, as a FirstGeneration page with Gprs resources would.
static_assert(EveryRow(PortPageFitsResources), "a profile row names port pages its resource family and variant lack");
// Covers every condition of RecordCountsFit with one message, including the limits on Save
// Default's broadcasts and on the hidden first page, so a failure is not always about a count of
// ports or connections.
static_assert(EveryRow(RecordCountsFit), "a profile row's record or page counts do not fit its ports and connections");

}  // namespace profile_table

// The row number of a model, -1 for a name the table does not hold (usable at compile time).
constexpr int ProfileIndex(const char* name) {
  // A plain search from the top; the names are unique, so at most one row can match. "CorvelQx"
  // gives 3 and "Corvel" gives 8, because SameName compares whole names.
  for (int i = 0; i < profile_table::kProfileCount; ++i)
    if (profile_table::SameName(profile_table::kProfiles[i].Name, name)) return i;
  // No row number can be negative, so -1 cannot be confused with a row. FindProfile turns it into
  // nullptr; code that calls ProfileRow directly has to test for it first.
  return -1;
}

// Does not check the index, which must lie between 0 and kProfileCount - 1; the -1 of ProfileIndex
// must not be passed on. In a constant expression an index outside the table is a compile error.
// The reference leads to the table's own row, not to a copy.
constexpr const ModelProfile& ProfileRow(int index) { return profile_table::kProfiles[index]; }

}  // namespace zenta
