/* Combo lists of the older lineage, for the .rc files only (format: shared/combo_lists.h, whose
 * lists this file reuses where the items are the same). Both families of the lineage include it. */
#ifndef ZENTA_FAMILY_C_COMBO_LISTS_H
#define ZENTA_FAMILY_C_COMBO_LISTS_H
#include "../shared/combo_lists.h"

#define LIST_WORK_MODE_UDP(id) LIST_WORK_MODE_WITH_UDP(id)

/* The lineage's order: 奇校验 (odd), 偶校验 (even), 空格 (space), 标记 (mark), 无 (none) */
#define LIST_PARITY_OLDER(id) \
    id, 0x0403, 7L, "\xC6\xE6\xD0\xA3\xD1\xE9\0", \
    id, 0x0403, 7L, "\xC5\xBC\xD0\xA3\xD1\xE9\0", \
    id, 0x0403, 5L, "\xBF\xD5\xB8\xF1\0", \
    id, 0x0403, 5L, "\xB1\xEA\xBC\xC7\0", \
    id, 0x0403, 3L, "\xCE\xDE\0",

#endif
