/* Resource ids of the first-generation plug-ins (Ambrel, Ambrel_GPRS, Birkan, Corvel) and of
 * ElvrenQw: dialog templates, the local-address menu, string tables, control ids.
 *
 * The names are those of the second-generation family (resources/familyA/resource.h) wherever a
 * control, dialog or string plays the same role; only the numbers differ. Names that family lacks
 * are marked "family B only". The numbers are fixed: the templates, the pages' message maps and
 * the device-side tools all agree on them. One number can carry several names where dialogs
 * reuse it for different roles.
 *
 * The port pages come in two layouts under the same dialog numbers: one server per port (the
 * first-generation plug-ins) and four servers on one port (ElvrenQw, built with the resource
 * variant FourConnection, familyB.cmake). Their common controls share the ids below; the server
 * and connection rows have their own names per layout.
 * Included by the .rc files (RC_INVOKED) and by the plug-in code.
 */
#ifndef ZENTA_FAMILY_B_RESOURCE_H
#define ZENTA_FAMILY_B_RESOURCE_H

/* ---- Dialog templates --------------------------------------------------------------------- */
#define IDD_FAST_SETTING        130     /* quick setting, modal */
#define IDD_QUERY_INFO          144     /* status sheet: device information page */
#define IDD_ADVANCE_SETTING     168     /* advanced serial settings, modal */
#define IDD_LOGIN_PWD           171     /* web password, modal */
#define IDD_SETTING_COM1        196     /* settings sheet 1: serial-port page */
#define IDD_BATCH_COM1          198     /* batch sheet 1: serial-port page */
#define IDD_QUERY_NET           200     /* status sheet: network page */
#define IDD_QUERY_COM           18011   /* status sheet: serial-port page */
#define IDD_SETTING_COM2        18012   /* settings sheet 2: serial-port page */
#define IDD_BATCH_COM2          18013   /* batch sheet 2: serial-port page */
#define IDD_SETTING_NET         18014   /* settings sheets: network page */
#define IDD_SETTING_INFO        18015   /* settings sheets: device information page */
#define IDD_BATCH_NET           18016   /* batch sheets: network page */

#include "../shared/common_ids.h"  /* dialog initialisation data, local-address menu */

/* ---- Strings (English 1033 and Simplified Chinese 2052) ----------------------------------- */
#define IDS_PASSWORD_MISMATCH   157     /* the two password entries differ */
#define IDS_PASSWORD_PROMPT     158     /* caption of that message */
#define IDS_SETTING_CAPTION     201     /* caption of both settings sheets */
#define IDS_LOAD_DEFAULT        202     /* settings sheet extra button 0 */
#define IDS_SAVE_DEFAULT        203     /* settings sheet extra button 1 */
#define IDS_DEFAULT_SAVED       205     /* Save Default succeeded */
#define IDS_DEFAULT_SAVE_FAILED 206     /* Save Default failed */
#define IDS_DEFAULT_PROMPT      207     /* caption of the Save Default message */
#define IDS_ADVANCED_CAPTION    208     /* family B only: caption of the advanced dialog */
#define IDS_STATUS_CAPTION      209     /* caption of the status sheet */
#define IDS_NOT_CONNECTED       210     /* connection state */
#define IDS_CONNECTED           211     /* connection state */
#define IDS_SERIAL_MODE_232     212     /* family B only: name of the RS-232 serial mode */
#define IDS_PORT_SETTING_TITLE  213     /* tab of a setting or batch port page, "%d" = port + 1 */
#define IDS_PORT_STATUS_TITLE   214     /* tab of a status port page, "%d" = port + 1 */
#define IDS_DUPLICATE_PORT      215     /* two connections on one device port; ElvrenQw's build
                                           only (the first-generation plug-ins show a fixed text) */
#define IDS_BATCH_CAPTION       32790   /* caption of both batch sheets */

/* ---- Controls of the settings sheets' information page (18015) ---------------------------- */
#define IDC_INFO_NAME           1002    /* edit, device name */
#define IDC_INFO_MODEL          1024    /* static, model text */
#define IDC_INFO_MAC            1025    /* static, hardware address */
#define IDC_INFO_VERSION        1027    /* static, firmware version */

/* ---- Controls of the settings sheets' network page (18014) -------------------------------- */
#define IDC_NET_ADDRESS         1035    /* IP address control */
#define IDC_NET_MASK            1036    /* IP address control */
#define IDC_NET_GATEWAY         1037    /* IP address control */
#define IDC_NET_AUTO_IP         1046    /* check box, obtain the address automatically */
#define IDC_NET_DNS             1054    /* IP address control */

/* ---- Controls of the settings port pages (196 and 18012), both layouts -------------------- */
#define IDC_COM_SERIAL_MODE     1008    /* drop list: 232 / 485 / 422 */
#define IDC_COM_ADVANCED        1014    /* button, opens the advanced dialog */
#define IDC_COM_PARITY          1032    /* drop list (196 only) */
#define IDC_COM_STOP_BITS       1033    /* drop list (196 only) */
#define IDC_COM_FLOW_CTRL       1034    /* drop list */
#define IDC_COM_DATA_BITS       1040    /* drop list (196 only) */
#define IDC_COM_WORK_MODE       1041    /* drop list */
#define IDC_COM_DEVICE_PORT     1042    /* edit, the device's local port */
#define IDC_COM_USE_VIRTUAL_PORT 1044   /* check box (196 only) */
#define IDC_COM_BAUD            1045    /* drop list (196 only) */
#define IDC_COM_LOCAL_IP        1060    /* button, this computer's address into server 1 */
/* One server per port (first generation). */
#define IDC_COM_SERVER1_ADDR    1074    /* edit, the server's address or domain name */
#define IDC_COM_SERVER1_PORT    1030    /* edit */
/* Four servers on one port (ElvrenQw); family B only. */
#define IDC_COM4_SERVER1_ADDR   18009
#define IDC_COM4_SERVER2_ADDR   1075
#define IDC_COM4_SERVER3_ADDR   1076
#define IDC_COM4_SERVER4_ADDR   1077
#define IDC_COM4_SERVER1_PORT   18002
#define IDC_COM4_SERVER2_PORT   1031
#define IDC_COM4_SERVER3_PORT   1036
#define IDC_COM4_SERVER4_PORT   1035

/* ---- Controls of the advanced dialog (168) ------------------------------------------------ */
#define IDC_ADV_INTERVAL        1047    /* edit, byte interval time-out in ms */
#define IDC_ADV_MAX_FRAME       1048    /* edit, maximum frame length in bytes */

/* ---- Controls of the status sheet's information page (144); all disabled ------------------ */
#define IDC_QINFO_NAME          1002    /* edit */
#define IDC_QINFO_MODEL         1050    /* static */
#define IDC_QINFO_MAC           1051    /* static */
#define IDC_QINFO_VERSION       1069    /* static */

/* ---- Controls of the status sheet's network page (200); all disabled ---------------------- */
#define IDC_QNET_GATEWAY        1037
#define IDC_QNET_ADDRESS        1052
#define IDC_QNET_MASK           1053
#define IDC_QNET_DNS            1054

/* ---- Controls of the status port page (18011), both layouts; all disabled ----------------- */
#define IDC_QCOM_USE_VIRTUAL_PORT 1000  /* check box */
#define IDC_QCOM_SERIAL_MODE    1008    /* drop list */
#define IDC_QCOM_WORK_MODE      1027    /* drop-down */
#define IDC_QCOM_PARITY         1032    /* drop-down */
#define IDC_QCOM_STOP_BITS      1033    /* drop-down (shows values outside the list) */
#define IDC_QCOM_DATA_BITS      1040    /* drop-down */
#define IDC_QCOM_BAUD           1045    /* drop-down */
#define IDC_QCOM_INTERVAL       1047    /* edit */
#define IDC_QCOM_MAX_FRAME      1048    /* edit */
#define IDC_QCOM_FLOW_CTRL      1049    /* drop-down */
#define IDC_QCOM_FLOW_STATE     1050    /* drop-down, index = flow-control state */
/* One connection per port (first generation): state, peer address, peer port, and the device
 * port beside them. */
#define IDC_QCOM_CONN1_STATE    1043
#define IDC_QCOM_CONN1_PEER_ADDR 1002
#define IDC_QCOM_CONN1_PEER_PORT 1042
#define IDC_QCOM_DEVICE_PORT    1004    /* family B only: edit, the device's local port */
/* Four connections on one port (ElvrenQw): state, peer address, peer port; family B only. */
#define IDC_QCOM4_CONN1_STATE   18004
#define IDC_QCOM4_CONN2_STATE   1044
#define IDC_QCOM4_CONN3_STATE   1046
#define IDC_QCOM4_CONN4_STATE   1051
#define IDC_QCOM4_CONN1_PEER_ADDR 18001
#define IDC_QCOM4_CONN2_PEER_ADDR 1074
#define IDC_QCOM4_CONN3_PEER_ADDR 1075
#define IDC_QCOM4_CONN4_PEER_ADDR 1076
#define IDC_QCOM4_CONN1_PEER_PORT 18003
#define IDC_QCOM4_CONN2_PEER_PORT 18008
#define IDC_QCOM4_CONN3_PEER_PORT 18005
#define IDC_QCOM4_CONN4_PEER_PORT 18006

/* ---- Controls of the quick-setting dialog (130) ------------------------------------------- */
#define IDC_FAST_ADDRESS        1001    /* IP address control */
#define IDC_FAST_MASK           1002    /* IP address control */
#define IDC_FAST_AUTO_IP        1071    /* check box */

/* ---- Controls of the web-password dialog (171) -------------------------------------------- */
#define IDC_PWD_NEW             1056    /* password edit */
#define IDC_PWD_CONFIRM         1057    /* password edit */

/* ---- Controls of the batch network page (18016) ------------------------------------------- */
#define IDC_BNET_GATEWAY        1037
#define IDC_BNET_MASK           1053
#define IDC_BNET_DNS            1054
#define IDC_BNET_START          1064    /* start address; IPN_FIELDCHANGED updates the end */
#define IDC_BNET_END            1065
#define IDC_BNET_AUTO_IP        1066    /* check box */

/* ---- Controls of the batch port pages (198 and 18013), both layouts ----------------------- */
#define IDC_BCOM_SERIAL_MODE    1008    /* drop list */
#define IDC_BCOM_ADVANCED       1014    /* button */
#define IDC_BCOM_WORK_MODE      1027    /* drop list */
#define IDC_BCOM_PARITY         1032    /* drop list (198 only) */
#define IDC_BCOM_STOP_BITS      1033    /* drop list (198 only) */
#define IDC_BCOM_DATA_BITS      1040    /* drop list (198 only) */
#define IDC_BCOM_BAUD           1045    /* editable drop-down (198 only) */
#define IDC_BCOM_DEVICE_PORT    1055    /* edit */
#define IDC_BCOM_LOCAL_IP       1060    /* button */
#define IDC_BCOM_FLOW_CTRL      1062    /* drop list */
#define IDC_BCOM_USE_VIRTUAL_PORT 18000 /* check box (198 only) */
/* One server per port (first generation). */
#define IDC_BCOM_SERVER1_ADDR   1073
#define IDC_BCOM_SERVER1_PORT   1030
/* Four servers on one port (ElvrenQw); family B only. The two batch pages number the ports of
 * servers 3 and 4 differently. */
#define IDC_BCOM4_SERVER1_ADDR  18001
#define IDC_BCOM4_SERVER2_ADDR  1074
#define IDC_BCOM4_SERVER3_ADDR  1075
#define IDC_BCOM4_SERVER4_ADDR  1076
#define IDC_BCOM4_SERVER1_PORT  18002
#define IDC_BCOM4_SERVER2_PORT  1031
#define IDC_BCOM4_SERVER3_PORT  1036    /* 198 */
#define IDC_BCOM4_SERVER4_PORT  1035    /* 198 */
#define IDC_BCOM4_REDUCED_SERVER3_PORT 1032  /* 18013 */
#define IDC_BCOM4_REDUCED_SERVER4_PORT 1033  /* 18013 */

#if !defined(RC_INVOKED) && defined(__cplusplus)
/* Per-server and per-connection ids as tables, index = server or connection number - 1: one
 * row on the first-generation pages, four on ElvrenQw's. */
namespace zenta_family_b {
namespace first_generation {
constexpr int kServersPerPort = 1;
constexpr int kSettingServerAddr[kServersPerPort] = {IDC_COM_SERVER1_ADDR};
constexpr int kSettingServerPort[kServersPerPort] = {IDC_COM_SERVER1_PORT};
constexpr int kBatchServerAddr[kServersPerPort] = {IDC_BCOM_SERVER1_ADDR};
constexpr int kBatchServerPort[kServersPerPort] = {IDC_BCOM_SERVER1_PORT};
constexpr int kStatusConnState[kServersPerPort] = {IDC_QCOM_CONN1_STATE};
constexpr int kStatusConnPeerAddr[kServersPerPort] = {IDC_QCOM_CONN1_PEER_ADDR};
constexpr int kStatusConnPeerPort[kServersPerPort] = {IDC_QCOM_CONN1_PEER_PORT};
}  // namespace first_generation
namespace four_connection {
constexpr int kServersPerPort = 4;
constexpr int kSettingServerAddr[kServersPerPort] = {
    IDC_COM4_SERVER1_ADDR, IDC_COM4_SERVER2_ADDR, IDC_COM4_SERVER3_ADDR, IDC_COM4_SERVER4_ADDR};
constexpr int kSettingServerPort[kServersPerPort] = {
    IDC_COM4_SERVER1_PORT, IDC_COM4_SERVER2_PORT, IDC_COM4_SERVER3_PORT, IDC_COM4_SERVER4_PORT};
constexpr int kBatchServerAddr[kServersPerPort] = {
    IDC_BCOM4_SERVER1_ADDR, IDC_BCOM4_SERVER2_ADDR, IDC_BCOM4_SERVER3_ADDR, IDC_BCOM4_SERVER4_ADDR};
constexpr int kBatchServerPort[kServersPerPort] = {  /* 198 */
    IDC_BCOM4_SERVER1_PORT, IDC_BCOM4_SERVER2_PORT, IDC_BCOM4_SERVER3_PORT, IDC_BCOM4_SERVER4_PORT};
constexpr int kReducedBatchServerPort[kServersPerPort] = {  /* 18013 */
    IDC_BCOM4_SERVER1_PORT, IDC_BCOM4_SERVER2_PORT, IDC_BCOM4_REDUCED_SERVER3_PORT,
    IDC_BCOM4_REDUCED_SERVER4_PORT};
constexpr int kStatusConnState[kServersPerPort] = {
    IDC_QCOM4_CONN1_STATE, IDC_QCOM4_CONN2_STATE, IDC_QCOM4_CONN3_STATE, IDC_QCOM4_CONN4_STATE};
constexpr int kStatusConnPeerAddr[kServersPerPort] = {
    IDC_QCOM4_CONN1_PEER_ADDR, IDC_QCOM4_CONN2_PEER_ADDR, IDC_QCOM4_CONN3_PEER_ADDR,
    IDC_QCOM4_CONN4_PEER_ADDR};
constexpr int kStatusConnPeerPort[kServersPerPort] = {
    IDC_QCOM4_CONN1_PEER_PORT, IDC_QCOM4_CONN2_PEER_PORT, IDC_QCOM4_CONN3_PEER_PORT,
    IDC_QCOM4_CONN4_PEER_PORT};
}  // namespace four_connection
}  // namespace zenta_family_b
#endif

#endif /* ZENTA_FAMILY_B_RESOURCE_H */
