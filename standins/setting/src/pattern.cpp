/*
 * Computes marker bytes and writes them into the parts of a record that its kind's layout lists. A
 * kind number selects a row of one static table, which gives the record size and up to three byte
 * ranges. FillPattern walks those ranges and takes each value from PatternByte, so a checker can
 * compute the same byte again from kind, index and offset without keeping a copy.
 */
#include "pattern.h"

#include "setting_sim.h"

namespace settingsim {
namespace {

using namespace zenta;

// Half-open: `begin` is written, `end` is not.
struct Range {
  size_t begin, end;
};

// The untouched, reserved and unread ranges of each record kind.
struct KindLayout {
  size_t size;
  Range ranges[3];
  int rangeCount;
};

// The row order must match the numbering of the record kinds, because the kind is used directly as
// the index. A bad kind yields row 0 with `known` false, so callers must test `known` first.
const KindLayout& Layout(int kind, bool* known) {
  static const KindLayout layouts[] = {
      {sizeof(NetSetting),
       {{0, offsetof(NetSetting, UseStaticIp)}, {offsetof(NetSetting, Untouched), sizeof(NetSetting)}},
       2},
      {sizeof(SocketSetting), {{offsetof(SocketSetting, Untouched), sizeof(SocketSetting)}}, 1},
      {sizeof(PortSetting),
       {{offsetof(PortSetting, Reserved32), offsetof(PortSetting, WorkMode)},
        {offsetof(PortSetting, Untouched52), sizeof(PortSetting)}},
       2},
      {sizeof(NetStatus), {{0, offsetof(NetStatus, Addr)}, {offsetof(NetStatus, Unread84), sizeof(NetStatus)}}, 2},
      {sizeof(SocketStatus),
       {{0, offsetof(SocketStatus, WorkMode)},
        {offsetof(SocketStatus, Unread16), offsetof(SocketStatus, UseSocket)},
        {offsetof(SocketStatus, Unread116), sizeof(SocketStatus)}},
       3},
      {sizeof(PortStatus),
       {{0, offsetof(PortStatus, Baudrate)}, {offsetof(PortStatus, Unread40), sizeof(PortStatus)}},
       2},
      {sizeof(DeviceInfo), {{offsetof(DeviceInfo, Unread48), sizeof(DeviceInfo)}}, 1},
      {sizeof(ModelInfo), {{offsetof(ModelInfo, Unread4), sizeof(ModelInfo)}}, 1},
  };
  *known = kind >= 0 && kind < static_cast<int>(sizeof(layouts) / sizeof(layouts[0]));
  return layouts[*known ? kind : 0];
}

}  // namespace

uint8_t PatternByte(int kind, int index, size_t offset) {
  // Setting the top bit keeps the result in 0x80..0xFF. Kind 1, index 2, offset 5 gives 37 + 22 +
  // 5 = 64, so the byte is 0xC0.
  return static_cast<uint8_t>(0x80 | ((kind * 37 + index * 11 + static_cast<int>(offset)) & 0x7F));
}

size_t RecordSize(int kind) {
  bool known;
  const KindLayout& layout = Layout(kind, &known);
  return known ? layout.size : 0;
}

bool FillPattern(int kind, int index, void* record) {
  bool known;
  const KindLayout& layout = Layout(kind, &known);
  if (!known || !record) return false;
  auto* bytes = static_cast<uint8_t*>(record);
  for (int r = 0; r < layout.rangeCount; ++r)
    for (size_t at = layout.ranges[r].begin; at < layout.ranges[r].end; ++at) bytes[at] = PatternByte(kind, index, at);
  return true;
}

}  // namespace settingsim
