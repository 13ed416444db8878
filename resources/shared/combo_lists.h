/* Combo lists of every resource family as dialog initialisation data (resource type 240), for
 * the .rc files only.
 * Each macro gives the items of one list for control `id`: WORD id, WORD 0x0403 (the 16-bit number of CB_ADDSTRING;
 * the reader sends CB_ADDSTRING),
 * DWORD byte length with the NUL, the text with its NUL. Texts are code page 936; the comment
 * beside an escaped text gives it readably. A block ends with one WORD 0 (ZENTA_DLGINIT_END). */
#ifndef ZENTA_RESOURCE_COMBO_LISTS_H
#define ZENTA_RESOURCE_COMBO_LISTS_H

#define ZENTA_DLGINIT_END 0

/* The TCP work modes (index = work mode 0 and 1). */
#define LIST_WORK_MODE(id) \
    id, 0x0403, 11L, "Tcp Client\0", \
    id, 0x0403, 11L, "Tcp Server\0",

/* The four work modes of the first-generation devices, two of them UDP (index = work mode). */
#define LIST_WORK_MODE_WITH_UDP(id) \
    LIST_WORK_MODE(id) \
    id, 0x0403, 14L, "UDP_Appointed\0", \
    id, 0x0403, 11L, "UDP_Normal\0",

/* The GPRS model's settings and batch pages: the TCP client only. */
#define LIST_WORK_MODE_CLIENT_ONLY(id) \
    id, 0x0403, 11L, "Tcp Client\0",

/* The GPRS model's status page: the client, or any other mode shown as UDP_Appointed. */
#define LIST_WORK_MODE_CLIENT_OR_UDP(id) \
    id, 0x0403, 11L, "Tcp Client\0", \
    id, 0x0403, 14L, "UDP_Appointed\0",

#define LIST_BAUD(id) \
    id, 0x0403, 4L, "300\0", \
    id, 0x0403, 4L, "600\0", \
    id, 0x0403, 5L, "1200\0", \
    id, 0x0403, 5L, "2400\0", \
    id, 0x0403, 5L, "4800\0", \
    id, 0x0403, 5L, "9600\0", \
    id, 0x0403, 6L, "19200\0", \
    id, 0x0403, 6L, "28800\0", \
    id, 0x0403, 6L, "38400\0", \
    id, 0x0403, 6L, "57600\0", \
    id, 0x0403, 7L, "115200\0",

#define LIST_DATA_BITS(id) \
    id, 0x0403, 2L, "6\0", \
    id, 0x0403, 2L, "7\0", \
    id, 0x0403, 2L, "8\0",

/* 无, 奇校验, 偶校验, 标记, 空格 */
#define LIST_PARITY(id) \
    id, 0x0403, 3L, "\xCE\xDE\0", \
    id, 0x0403, 7L, "\xC6\xE6\xD0\xA3\xD1\xE9\0", \
    id, 0x0403, 7L, "\xC5\xBC\xD0\xA3\xD1\xE9\0", \
    id, 0x0403, 5L, "\xB1\xEA\xBC\xC7\0", \
    id, 0x0403, 5L, "\xBF\xD5\xB8\xF1\0",

/* Settings and batch pages: 1 or 2 stop bits. */
#define LIST_STOP_BITS(id) \
    id, 0x0403, 2L, "1\0", \
    id, 0x0403, 2L, "2\0",

/* Status page: also 1.5. */
#define LIST_STOP_BITS_STATUS(id) \
    id, 0x0403, 2L, "1\0", \
    id, 0x0403, 4L, "1.5\0", \
    id, 0x0403, 2L, "2\0",

/* 无流量控制, RTS / CTS, XON /XOFF */
#define LIST_FLOW_CTRL(id) \
    id, 0x0403, 11L, "\xCE\xDE\xC1\xF7\xC1\xBF\xBF\xD8\xD6\xC6\0", \
    id, 0x0403, 10L, "RTS / CTS\0", \
    id, 0x0403, 10L, "XON /XOFF\0",

/* 232方式, 485方式, 422方式 */
#define LIST_SERIAL_MODE(id) \
    id, 0x0403, 8L, "232\xB7\xBD\xCA\xBD\0", \
    id, 0x0403, 8L, "485\xB7\xBD\xCA\xBD\0", \
    id, 0x0403, 8L, "422\xB7\xBD\xCA\xBD\0",

/* Index = flow-control state:
 * 无流控, 接受允许，发送允许, 接收禁止，发送允许, 接收允许，发送禁止, 接收禁止，发送禁止,
 * 接收未知，发送允许, 接收未知，发送禁止 */
#define LIST_FLOW_STATE(id) \
    id, 0x0403, 7L, "\xCE\xDE\xC1\xF7\xBF\xD8\0", \
    id, 0x0403, 19L, "\xBD\xD3\xCA\xDC\xD4\xCA\xD0\xED\xA3\xAC\xB7\xA2\xCB\xCD\xD4\xCA\xD0\xED\0", \
    id, 0x0403, 19L, "\xBD\xD3\xCA\xD5\xBD\xFB\xD6\xB9\xA3\xAC\xB7\xA2\xCB\xCD\xD4\xCA\xD0\xED\0", \
    id, 0x0403, 19L, "\xBD\xD3\xCA\xD5\xD4\xCA\xD0\xED\xA3\xAC\xB7\xA2\xCB\xCD\xBD\xFB\xD6\xB9\0", \
    id, 0x0403, 19L, "\xBD\xD3\xCA\xD5\xBD\xFB\xD6\xB9\xA3\xAC\xB7\xA2\xCB\xCD\xBD\xFB\xD6\xB9\0", \
    id, 0x0403, 19L, "\xBD\xD3\xCA\xD5\xCE\xB4\xD6\xAA\xA3\xAC\xB7\xA2\xCB\xCD\xD4\xCA\xD0\xED\0", \
    id, 0x0403, 19L, "\xBD\xD3\xCA\xD5\xCE\xB4\xD6\xAA\xA3\xAC\xB7\xA2\xCB\xCD\xBD\xFB\xD6\xB9\0",

#endif
