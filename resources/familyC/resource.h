/* Resource ids of the Faltor plug-in (resource family C): dialog templates, the local-address
 * menu, string tables and control ids. Included by the .rc files (RC_INVOKED) and by the code.
 * One number carries several names where dialogs reuse it for different roles. The templates
 * that the other plug-in of the older lineage shares include this file too; the ids both
 * families number alike are in older_common_ids.h, this file adds family C's own. */
#ifndef ZENTA_FAMILY_C_RESOURCE_H
#define ZENTA_FAMILY_C_RESOURCE_H
#include "older_common_ids.h"

/* ---- Strings (English 1033 and Simplified Chinese 2052) ----------------------------------- */
#define IDS_SERVER_TEXT_LENGTH  162     /* the server text must have 1 to 60 characters */
#define IDS_ADVANCED_CAPTION    208
#define IDS_232_MODE            212

/* ---- Network pages (195, 204) --------------------------------------------------------------- */
#define IDC_NET_DNS             1054

/* ---- Serial-port setting pages (196, 201) --------------------------------------------------- */
#define IDC_COM_SERIAL_MODE     1008
#define IDC_COM_SERVER_PORT     1030
#define IDC_COM_FLOW_CTRL       1034    /* starts disabled */
#define IDC_COM_SERVER          1074    /* server IP address or domain name; starts disabled */

/* ---- Batch serial-port pages (198, 202) ----------------------------------------------------- */
#define IDC_BCOM_SERIAL_MODE    1008
#define IDC_BCOM_SERVER         1073

/* ---- Batch network pages (197, 203) --------------------------------------------------------- */
#define IDC_BNET_DNS            1054

/* ---- Status pages (144, 200, 199); every control disabled ----------------------------------- */
#define IDC_QNET_DNS            1054
#define IDC_QCOM_SERIAL_MODE    1008

#endif /* ZENTA_FAMILY_C_RESOURCE_H */
