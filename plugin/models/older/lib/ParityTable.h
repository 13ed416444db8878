// The parity list of this lineage's pages lists odd, even, space, mark, none; the records code
// 0 none, 1 odd, 2 even, 3 mark, 4 space.
#pragma once

namespace older {

// The list index that shows a record's parity; -1 (no selection, so saving keeps the value) for a
// value that is no parity code.
inline int ParityIndexOf(int parity) {
  switch (parity) {
    case 0: return 4;
    case 1: return 0;
    case 2: return 1;
    case 3: return 3;
    case 4: return 2;
    default: return -1;
  }
}

// The pages show a value that is no parity code as "none".
inline int ParityIndexOrNone(int parity) {
  const int index = ParityIndexOf(parity);
  return index >= 0 ? index : 4;
}

// The record value of a list index; a list without a selection (or an unknown index) keeps `keep`.
inline int ParityOfIndex(int index, int keep) {
  static const int kCodes[] = {1, 2, 4, 3, 0};
  return index >= 0 && index < 5 ? kCodes[index] : keep;
}

}  // namespace older
