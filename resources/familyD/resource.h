/* Resource ids of the Gorvan plug-in (resource family D, Chinese only): dialog templates, the
 * local-address menu, string table and control ids. Included by the .rc files (RC_INVOKED) and by
 * the code. The symbolic names are those of the other older-lineage family, so that templates the
 * two families share compile against either header; the ids both number alike are in
 * older_common_ids.h. Family D has no DNS and no serial mode, and its server address is an IP
 * address control (1075) in place of a text edit. IDD_SETTING_INFO2 (206) is a copy of 205 that
 * no page uses; strings are Simplified Chinese (2052) only. */
#ifndef ZENTA_FAMILY_D_RESOURCE_H
#define ZENTA_FAMILY_D_RESOURCE_H
#include "../familyC/older_common_ids.h"

/* ---- Serial-port setting pages (196, 201) --------------------------------------------------- */
#define IDC_COM_SERVER_PORT     1030    /* starts disabled */
#define IDC_COM_FLOW_CTRL       1034
#define IDC_COM_SERVER_ADDRESS  1075    /* IP address control; starts disabled on 201 */

/* ---- Batch serial-port pages (198, 202) ----------------------------------------------------- */
#define IDC_BCOM_SERVER_ADDRESS 1075

#endif /* ZENTA_FAMILY_D_RESOURCE_H */
