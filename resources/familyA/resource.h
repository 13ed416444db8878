/* Resource ids of the second-generation plug-ins (AmbrelQx, DastorQx, BirkanQx, CorvelQx,
 * ElvrenQx): dialog templates, the local-address menu, string tables, control ids.
 *
 * The numbers are fixed: the templates, the pages' message maps and the device-side tools all
 * agree on them. One number can carry several names where dialogs reuse it for different roles.
 * Included by the .rc files (RC_INVOKED) and by the plug-in code.
 */
#ifndef ZENTA_FAMILY_A_RESOURCE_H
#define ZENTA_FAMILY_A_RESOURCE_H

/* ---- Dialog templates --------------------------------------------------------------------- */
#define IDD_FAST_SETTING        130     /* quick setting, modal */
#define IDD_QUERY_INFO          140     /* status sheet: device information page */
#define IDD_ADVANCE_SETTING     168     /* advanced serial settings, modal */
#define IDD_LOGIN_PWD           171     /* web password, modal */
#define IDD_SETTING_COM1        196     /* settings sheet 1: serial-port page */
#define IDD_BATCH_COM1          198     /* batch sheet 1: serial-port page */
#define IDD_QUERY_NET           199     /* status sheet: network page */
#define IDD_QUERY_COM           18011   /* status sheet: serial-port page */
#define IDD_SETTING_COM2        18012   /* settings sheet 2: serial-port page */
#define IDD_BATCH_COM2          18013   /* batch sheet 2: serial-port page */
#define IDD_SETTING_NET         18014   /* settings sheets: network page */
#define IDD_SETTING_INFO        18015   /* settings sheets: device information page */
#define IDD_BATCH_NET           18016   /* batch sheets: network page */

#include "../shared/common_ids.h"  /* dialog initialisation data, local-address menu */

/* ---- Strings (English 1033 and Simplified Chinese 2052) ----------------------------------- */
#define IDS_PASSWORD_MISMATCH   155     /* the two password entries differ */
#define IDS_PASSWORD_PROMPT     156     /* caption of that message */
#define IDS_SETTING_CAPTION     200     /* caption of both settings sheets */
#define IDS_DUPLICATE_PORT      201     /* two serial ports on one device port */
#define IDS_LOAD_DEFAULT        202     /* settings sheet extra button 0 */
#define IDS_SAVE_DEFAULT        203     /* settings sheet extra button 1 */
#define IDS_DEFAULT_SAVED       206     /* Save Default succeeded */
#define IDS_DEFAULT_SAVE_FAILED 207     /* Save Default failed */
#define IDS_DEFAULT_PROMPT      208     /* caption of the Save Default message */
#define IDS_STATUS_CAPTION      210     /* caption of the status sheet */
#define IDS_NOT_CONNECTED       211     /* connection state */
#define IDS_CONNECTED           212     /* connection state */
#define IDS_PORT_SETTING_TITLE  214     /* tab of a setting or batch port page, "%d" = port + 1 */
#define IDS_PORT_STATUS_TITLE   216     /* tab of a status port page, "%d" = port + 1 */
#define IDS_BATCH_CAPTION       32790   /* caption of both batch sheets */

/* ---- Controls of the settings sheets' information page (18015) ---------------------------- */
#define IDC_INFO_NAME           1003    /* edit, device name */
#define IDC_INFO_MODEL          1007    /* static, model text */
#define IDC_INFO_MAC            1008    /* static, hardware address */
#define IDC_INFO_VERSION        1010    /* static, firmware version */

/* ---- Controls of the settings sheets' network page (18014) -------------------------------- */
#define IDC_NET_ADDRESS         1018    /* IP address control */
#define IDC_NET_MASK            1020    /* IP address control */
#define IDC_NET_GATEWAY         1022    /* IP address control */
#define IDC_NET_AUTO_IP         1032    /* check box, obtain the address automatically */
#define IDC_NET_DNS             1043    /* IP address control */

/* ---- Controls of the settings port pages (196 and 18012) ---------------------------------- */
#define IDC_COM_SERIAL_MODE     1005    /* drop list: 232 / 485 / 422 */
#define IDC_COM_ADVANCED        1006    /* button, opens the advanced dialog */
#define IDC_COM_PARITY          1013    /* drop list (196 only) */
#define IDC_COM_STOP_BITS       1015    /* drop list (196 only) */
#define IDC_COM_FLOW_CTRL       1017    /* drop list, starts disabled */
#define IDC_COM_DATA_BITS       1025    /* drop list (196 only) */
#define IDC_COM_WORK_MODE       1026    /* drop list: Tcp Client / Tcp Server */
#define IDC_COM_DEVICE_PORT     1027    /* edit, the device's local port */
#define IDC_COM_USE_VIRTUAL_PORT 1029   /* check box (196 only) */
#define IDC_COM_BAUD            1031    /* drop list (196 only) */
#define IDC_COM_LOCAL_IP        1047    /* button, this computer's address into server 1 */
/* Servers 1 to 6: address edit, port edit, check box (the check boxes exist on 196 only, and
 * not in the build without server check boxes). */
#define IDC_COM_SERVER1_ADDR    18010
#define IDC_COM_SERVER2_ADDR    1059
#define IDC_COM_SERVER3_ADDR    1061
#define IDC_COM_SERVER4_ADDR    1062
#define IDC_COM_SERVER5_ADDR    1063
#define IDC_COM_SERVER6_ADDR    1064
#define IDC_COM_SERVER1_PORT    18003
#define IDC_COM_SERVER2_PORT    1012
#define IDC_COM_SERVER3_PORT    1021
#define IDC_COM_SERVER4_PORT    1019
#define IDC_COM_SERVER5_PORT    1014
#define IDC_COM_SERVER6_PORT    1016
#define IDC_COM_SERVER1_CHECK   18011
#define IDC_COM_SERVER2_CHECK   18012
#define IDC_COM_SERVER3_CHECK   18013
#define IDC_COM_SERVER4_CHECK   18014
#define IDC_COM_SERVER5_CHECK   18015
#define IDC_COM_SERVER6_CHECK   18016

/* ---- Controls of the advanced dialog (168) ------------------------------------------------ */
#define IDC_ADV_INTERVAL        1034    /* edit, byte interval time-out in ms */
#define IDC_ADV_MAX_FRAME       1035    /* edit, maximum frame length in bytes */

/* ---- Controls of the status sheet's information page (140); all disabled ------------------ */
#define IDC_QINFO_NAME          1003    /* edit */
#define IDC_QINFO_MODEL         1037    /* static */
#define IDC_QINFO_MAC           1039    /* static */
#define IDC_QINFO_VERSION       1053    /* static */

/* ---- Controls of the status sheet's network page (199); all disabled ---------------------- */
#define IDC_QNET_GATEWAY        1022
#define IDC_QNET_ADDRESS        1041
#define IDC_QNET_MASK           1042
#define IDC_QNET_DNS            1043

/* ---- Controls of the status port page (18011); all disabled ------------------------------- */
#define IDC_QCOM_USE_VIRTUAL_PORT 1000  /* check box */
#define IDC_QCOM_SERIAL_MODE    1005    /* drop list */
#define IDC_QCOM_WORK_MODE      1009    /* drop list */
#define IDC_QCOM_PARITY         1013    /* drop list */
#define IDC_QCOM_STOP_BITS      1015    /* drop-down (shows values outside the list) */
#define IDC_QCOM_DATA_BITS      1025    /* drop-down */
#define IDC_QCOM_BAUD           1031    /* drop-down */
#define IDC_QCOM_INTERVAL       1034    /* edit */
#define IDC_QCOM_MAX_FRAME      1035    /* edit */
#define IDC_QCOM_FLOW_CTRL      1036    /* drop list */
#define IDC_QCOM_FLOW_STATE     1038    /* drop list, index = flow-control state */
/* Connections 1 to 6: state, peer address, peer port (edits). */
#define IDC_QCOM_CONN1_STATE    18005
#define IDC_QCOM_CONN2_STATE    1030
#define IDC_QCOM_CONN3_STATE    1033
#define IDC_QCOM_CONN4_STATE    1040
#define IDC_QCOM_CONN5_STATE    1037
#define IDC_QCOM_CONN6_STATE    1041
#define IDC_QCOM_CONN1_PEER_ADDR 18001
#define IDC_QCOM_CONN2_PEER_ADDR 1057
#define IDC_QCOM_CONN3_PEER_ADDR 1058
#define IDC_QCOM_CONN4_PEER_ADDR 1060
#define IDC_QCOM_CONN5_PEER_ADDR 1063
#define IDC_QCOM_CONN6_PEER_ADDR 1064
#define IDC_QCOM_CONN1_PEER_PORT 18004
#define IDC_QCOM_CONN2_PEER_PORT 18009
#define IDC_QCOM_CONN3_PEER_PORT 18006
#define IDC_QCOM_CONN4_PEER_PORT 18007
#define IDC_QCOM_CONN5_PEER_PORT 18008
#define IDC_QCOM_CONN6_PEER_PORT 18010

/* ---- Controls of the quick-setting dialog (130) ------------------------------------------- */
#define IDC_FAST_ADDRESS        1001    /* IP address control */
#define IDC_FAST_MASK           1002    /* IP address control */
#define IDC_FAST_AUTO_IP        1054    /* check box */

/* ---- Controls of the web-password dialog (171) -------------------------------------------- */
#define IDC_PWD_NEW             1045    /* password edit */
#define IDC_PWD_CONFIRM         1046    /* password edit */

/* ---- Controls of the batch network page (18016) ------------------------------------------- */
#define IDC_BNET_GATEWAY        1022
#define IDC_BNET_MASK           1042
#define IDC_BNET_DNS            1043
#define IDC_BNET_START          1050    /* start address; IPN_FIELDCHANGED updates the end */
#define IDC_BNET_END            1051
#define IDC_BNET_AUTO_IP        1052    /* check box */

/* ---- Controls of the batch port pages (198 and 18013) ------------------------------------- */
#define IDC_BCOM_SERIAL_MODE    1005    /* drop list */
#define IDC_BCOM_ADVANCED       1006    /* button */
#define IDC_BCOM_WORK_MODE      1009    /* drop list */
#define IDC_BCOM_PARITY         1013    /* drop list (198 only) */
#define IDC_BCOM_STOP_BITS      1015    /* drop list (198 only) */
#define IDC_BCOM_DATA_BITS      1025    /* drop list (198 only) */
#define IDC_BCOM_BAUD           1031    /* editable drop-down (198 only) */
#define IDC_BCOM_DEVICE_PORT    1044    /* edit */
#define IDC_BCOM_LOCAL_IP       1047    /* button */
#define IDC_BCOM_FLOW_CTRL      1049    /* drop list, starts disabled */
#define IDC_BCOM_USE_VIRTUAL_PORT 18000 /* check box (198 only) */
#define IDC_BCOM_SERVER1_ADDR   18001
#define IDC_BCOM_SERVER2_ADDR   1057
#define IDC_BCOM_SERVER3_ADDR   1058
#define IDC_BCOM_SERVER4_ADDR   1060
#define IDC_BCOM_SERVER5_ADDR   1063
#define IDC_BCOM_SERVER6_ADDR   1064
#define IDC_BCOM_SERVER1_PORT   18003
#define IDC_BCOM_SERVER2_PORT   1012
#define IDC_BCOM_SERVER3_PORT   1021
#define IDC_BCOM_SERVER4_PORT   1019
#define IDC_BCOM_SERVER5_PORT   1014
#define IDC_BCOM_SERVER6_PORT   1016

#if !defined(RC_INVOKED) && defined(__cplusplus)
/* Per-server and per-connection ids as tables, index = server or connection number - 1. */
namespace zenta_family_a {
constexpr int kServersPerPort = 6;
constexpr int kSettingServerAddr[kServersPerPort] = {
    IDC_COM_SERVER1_ADDR, IDC_COM_SERVER2_ADDR, IDC_COM_SERVER3_ADDR,
    IDC_COM_SERVER4_ADDR, IDC_COM_SERVER5_ADDR, IDC_COM_SERVER6_ADDR};
constexpr int kSettingServerPort[kServersPerPort] = {
    IDC_COM_SERVER1_PORT, IDC_COM_SERVER2_PORT, IDC_COM_SERVER3_PORT,
    IDC_COM_SERVER4_PORT, IDC_COM_SERVER5_PORT, IDC_COM_SERVER6_PORT};
constexpr int kSettingServerCheck[kServersPerPort] = {
    IDC_COM_SERVER1_CHECK, IDC_COM_SERVER2_CHECK, IDC_COM_SERVER3_CHECK,
    IDC_COM_SERVER4_CHECK, IDC_COM_SERVER5_CHECK, IDC_COM_SERVER6_CHECK};
constexpr int kBatchServerAddr[kServersPerPort] = {
    IDC_BCOM_SERVER1_ADDR, IDC_BCOM_SERVER2_ADDR, IDC_BCOM_SERVER3_ADDR,
    IDC_BCOM_SERVER4_ADDR, IDC_BCOM_SERVER5_ADDR, IDC_BCOM_SERVER6_ADDR};
constexpr int kBatchServerPort[kServersPerPort] = {
    IDC_BCOM_SERVER1_PORT, IDC_BCOM_SERVER2_PORT, IDC_BCOM_SERVER3_PORT,
    IDC_BCOM_SERVER4_PORT, IDC_BCOM_SERVER5_PORT, IDC_BCOM_SERVER6_PORT};
constexpr int kStatusConnState[kServersPerPort] = {
    IDC_QCOM_CONN1_STATE, IDC_QCOM_CONN2_STATE, IDC_QCOM_CONN3_STATE,
    IDC_QCOM_CONN4_STATE, IDC_QCOM_CONN5_STATE, IDC_QCOM_CONN6_STATE};
constexpr int kStatusConnPeerAddr[kServersPerPort] = {
    IDC_QCOM_CONN1_PEER_ADDR, IDC_QCOM_CONN2_PEER_ADDR, IDC_QCOM_CONN3_PEER_ADDR,
    IDC_QCOM_CONN4_PEER_ADDR, IDC_QCOM_CONN5_PEER_ADDR, IDC_QCOM_CONN6_PEER_ADDR};
constexpr int kStatusConnPeerPort[kServersPerPort] = {
    IDC_QCOM_CONN1_PEER_PORT, IDC_QCOM_CONN2_PEER_PORT, IDC_QCOM_CONN3_PEER_PORT,
    IDC_QCOM_CONN4_PEER_PORT, IDC_QCOM_CONN5_PEER_PORT, IDC_QCOM_CONN6_PEER_PORT};
}  // namespace zenta_family_a
#endif

#endif /* ZENTA_FAMILY_A_RESOURCE_H */
