/* Combo lists of the Gorvan plug-in, for the .rc files only (format: shared/combo_lists.h). The
 * older lineage's lists (its parity order) come from family C's file; these are Gorvan's own. */
#ifndef ZENTA_FAMILY_D_COMBO_LISTS_H
#define ZENTA_FAMILY_D_COMBO_LISTS_H
#include "../familyC/combo_lists.h"

#define LIST_WORK_MODE_GORVAN(id) \
    LIST_WORK_MODE(id) \
    id, 0x0403, 4L, "UDP\0",

#define LIST_BAUD_GORVAN(id) \
    id, 0x0403, 5L, "1200\0", \
    id, 0x0403, 5L, "2400\0", \
    id, 0x0403, 5L, "4800\0", \
    id, 0x0403, 5L, "9600\0", \
    id, 0x0403, 6L, "19200\0", \
    id, 0x0403, 6L, "38400\0", \
    id, 0x0403, 6L, "57600\0", \
    id, 0x0403, 7L, "115200\0",

#define LIST_DATA_BITS_8(id) \
    id, 0x0403, 2L, "8\0",

#endif
