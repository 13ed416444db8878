/* Combo lists of the Gorvan plug-in, for the .rc files only (format: shared/combo_lists.h,
 * whose lists this file reuses where the items are the same). */
#ifndef ZENTA_FAMILY_D_COMBO_LISTS_H
#define ZENTA_FAMILY_D_COMBO_LISTS_H
#include "../shared/combo_lists.h"

#define LIST_WORK_MODE_GORVAN(id) \
    id, 0x0403, 11L, "Tcp Client\0", \
    id, 0x0403, 11L, "Tcp Server\0", \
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

/* The older lineage's order: 奇校验 (odd), 偶校验 (even), 空格 (space), 标记 (mark), 无 (none) */
#define LIST_PARITY_OLDER(id) \
    id, 0x0403, 7L, "\xC6\xE6\xD0\xA3\xD1\xE9\0", \
    id, 0x0403, 7L, "\xC5\xBC\xD0\xA3\xD1\xE9\0", \
    id, 0x0403, 5L, "\xBF\xD5\xB8\xF1\0", \
    id, 0x0403, 5L, "\xB1\xEA\xBC\xC7\0", \
    id, 0x0403, 3L, "\xCE\xDE\0",

#endif
