/* Resource ids that both families of the older lineage (C and D) give the same number: the
 * dialog templates they share, the local-address menu, the strings, the information, network,
 * status and modal dialog controls. Included by each family's resource.h, which adds the ids
 * only its own templates have. */
#ifndef ZENTA_OLDER_COMMON_IDS_H
#define ZENTA_OLDER_COMMON_IDS_H

/* ---- Dialog templates --------------------------------------------------------------------- */
#define IDD_FAST_SETTING        130
#define IDD_QUERY_INFO          144
#define IDD_ADVANCE_SETTING     168
#define IDD_LOGIN_PWD           171
#define IDD_SETTING_NET1        195
#define IDD_SETTING_COM1        196
#define IDD_BATCH_NET1          197
#define IDD_BATCH_COM1          198
#define IDD_QUERY_COM           199
#define IDD_QUERY_NET           200
#define IDD_SETTING_COM2        201
#define IDD_BATCH_COM2          202
#define IDD_BATCH_NET2          203
#define IDD_SETTING_NET2        204
#define IDD_SETTING_INFO1       205
#define IDD_SETTING_INFO2       206

/* Dialog initialisation data (combo lists): resource type 240, as in the other families. */
#define RT_DLGINIT_TYPE         240

/* ---- Menu: this computer's addresses for the local-address buttons ------------------------ */
#define IDR_LOCAL_IP_MENU       172     /* first pop-up "DynamicMenu" with placeholders */
#define ID_LOCAL_IP_FIRST       32809   /* the j-th listed address has id FIRST + j - 1 */
#define ID_LOCAL_IP_LAST        32818

/* ---- Strings ------------------------------------------------------------------------------ */
#define IDS_PASSWORD_MISMATCH   157
#define IDS_PASSWORD_PROMPT     158
#define IDS_SETTING_CAPTION     201
#define IDS_LOAD_DEFAULT        202
#define IDS_SAVE_DEFAULT        203
#define IDS_DEFAULT_SAVED       205
#define IDS_DEFAULT_SAVE_FAILED 206
#define IDS_DEFAULT_PROMPT      207
#define IDS_STATUS_CAPTION      209
#define IDS_NOT_CONNECTED       210
#define IDS_CONNECTED           211
#define IDS_BATCH_CAPTION       32790
/* Static addressing that would leave a device unreachable (the numbers of families A and B). */
#define IDS_ADDRESS_UNUSABLE        220
#define IDS_ADDRESS_RANGE_UNUSABLE  221
#define IDS_MASK_UNUSABLE           222

/* ---- Information pages (205, 206) ---------------------------------------------------------- */
#define IDC_INFO_NAME           1002    /* edit, at most 19 characters */
#define IDC_INFO_MODEL          1024
#define IDC_INFO_MAC            1025
#define IDC_INFO_VERSION        1027

/* ---- Network pages (195, 204) --------------------------------------------------------------- */
#define IDC_NET_ADDRESS         1035
#define IDC_NET_MASK            1036
#define IDC_NET_GATEWAY         1037
#define IDC_NET_AUTO_IP         1046

/* ---- Serial-port setting pages (196, 201) --------------------------------------------------- */
#define IDC_COM_ADVANCED        1014
#define IDC_COM_PARITY          1032
#define IDC_COM_STOP_BITS       1033
#define IDC_COM_DATA_BITS       1040
#define IDC_COM_WORK_MODE       1041
#define IDC_COM_DEVICE_PORT     1042
#define IDC_COM_USE_VIRTUAL_PORT 1044   /* 196 only */
#define IDC_COM_BAUD            1045
#define IDC_COM_LOCAL_IP        1060    /* starts disabled */

/* ---- Batch serial-port pages (198, 202) ----------------------------------------------------- */
#define IDC_BCOM_ADVANCED       1014
#define IDC_BCOM_WORK_MODE      1027
#define IDC_BCOM_SERVER_PORT    1030
#define IDC_BCOM_PARITY         1032
#define IDC_BCOM_STOP_BITS      1033
#define IDC_BCOM_DATA_BITS      1040
#define IDC_BCOM_BAUD           1045    /* editable drop-down */
#define IDC_BCOM_DEVICE_PORT    1055
#define IDC_BCOM_LOCAL_IP       1060
#define IDC_BCOM_USE_VIRTUAL_PORT 1061  /* 198 only */
#define IDC_BCOM_FLOW_CTRL      1062

/* ---- Batch network pages (197, 203) --------------------------------------------------------- */
#define IDC_BNET_GATEWAY        1037
#define IDC_BNET_MASK           1053
#define IDC_BNET_START          1064
#define IDC_BNET_END            1065
#define IDC_BNET_AUTO_IP        1066

/* ---- Status pages (144, 200, 199); every value control disabled ----------------------------- */
#define IDC_QINFO_NAME          1002
#define IDC_QINFO_MODEL         1050
#define IDC_QINFO_MAC           1051
#define IDC_QINFO_VERSION       1069
#define IDC_QNET_GATEWAY        1037
#define IDC_QNET_ADDRESS        1052
#define IDC_QNET_MASK           1053
#define IDC_QCOM_USE_VIRTUAL_PORT 1000
#define IDC_QCOM_PEER_ADDR      1002
#define IDC_QCOM_DEVICE_PORT    1004
#define IDC_QCOM_WORK_MODE      1027
#define IDC_QCOM_PARITY         1032
#define IDC_QCOM_STOP_BITS      1033
#define IDC_QCOM_DATA_BITS      1040
#define IDC_QCOM_PEER_PORT      1042
#define IDC_QCOM_STATE          1043
#define IDC_QCOM_BAUD           1045
#define IDC_QCOM_INTERVAL       1047
#define IDC_QCOM_MAX_FRAME      1048
#define IDC_QCOM_FLOW_CTRL      1049
#define IDC_QCOM_FLOW_STATE     1050

/* ---- Modal dialogs ------------------------------------------------------------------------ */
#define IDC_FAST_ADDRESS        1001
#define IDC_FAST_MASK           1002
#define IDC_FAST_AUTO_IP        1071
#define IDC_PWD_NEW             1056
#define IDC_PWD_CONFIRM         1057
#define IDC_ADV_INTERVAL        1047
#define IDC_ADV_MAX_FRAME       1048

#ifndef IDC_STATIC
#define IDC_STATIC              (-1)
#endif

#endif /* ZENTA_OLDER_COMMON_IDS_H */
