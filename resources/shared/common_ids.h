/* Resource ids and formats that every resource family shares: the dialog initialisation data
 * that fills the combo lists, and the local-address menu. Included by each family's resource.h,
 * so the plug-in code sees them whichever family it is built against. */
#ifndef ZENTA_RESOURCE_COMMON_IDS_H
#define ZENTA_RESOURCE_COMMON_IDS_H

/* ---- Dialog initialisation data (combo lists) ---------------------------------------------
 * Resource type 240 under the dialog's id, read when the dialog initialises. Layout, all
 * little-endian, repeated once per list item in list order:
 *     WORD  control id
 *     WORD  message, always 0x0403: the 16-bit number of CB_ADDSTRING; the reader sends
 *           CB_ADDSTRING (0x0143), not 0x0403
 *     DWORD n = length of the text in bytes including its NUL
 *     BYTE  text[n]  narrow text in code page 936 (ASCII stays ASCII), NUL-terminated
 * and ended by one WORD 0. Items of one control are consecutive; the reader sends each text to
 * its control with the message, converting from code page 936 so that the Chinese items show
 * whatever the system's ANSI code page is. */
#define RT_DLGINIT_TYPE         240
#define DLGINIT_CB_ADDSTRING    0x0403  /* as stored; means CB_ADDSTRING */

/* ---- Menu: this computer's addresses for the local-address button ------------------------- */
#define IDR_LOCAL_IP_MENU       172     /* first pop-up "DynamicMenu", items "MENU1".."MENU10" */
#define ID_LOCAL_IP_FIRST       32771   /* item i (adapter position i) has id FIRST + i */
#define ID_LOCAL_IP_LAST        32818   /* pages route the whole range to their menu handler */
#define LOCAL_IP_MENU_ITEMS     10      /* at most this many addresses are offered */

/* ---- Strings: static addressing that would leave a device unreachable ---------------------- */
#define IDS_ADDRESS_UNUSABLE        220  /* the (start) address is blank in a field or no device address */
#define IDS_ADDRESS_RANGE_UNUSABLE  221  /* counted on from the start, a device would get no usable address */
#define IDS_MASK_UNUSABLE           222  /* the subnet mask is blank in a field or 0.0.0.0 */

#ifndef IDC_STATIC
#define IDC_STATIC              (-1)
#endif

#endif /* ZENTA_RESOURCE_COMMON_IDS_H */
