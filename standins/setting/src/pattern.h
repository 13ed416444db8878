// The recognisable bytes the simulated device keeps where plug-ins must not write.
#pragma once
#include <cstddef>
#include <cstdint>

namespace settingsim {

// The pattern byte at an offset of record `index` of a kind (SettingSimRecordKind); never zero.
uint8_t PatternByte(int kind, int index, size_t offset);

// Size of a record of a kind, 0 for an unknown kind.
size_t RecordSize(int kind);

// Writes the pattern into the bytes of a record that plug-ins must not touch; false for a bad kind.
bool FillPattern(int kind, int index, void* record);

}  // namespace settingsim
