// Ids of the test dialogs, menus and strings.
#pragma once
#define IDD_FORM 100
#define IDC_NAME 1001
#define IDC_PORT 1002
#define IDC_FLAG 1003
#define IDC_BAUD 1004
#define IDC_FREE_COMBO 1005
#define IDC_ADDRESS 1006
#define IDC_SAY_HELLO 1007
#define IDC_PASSWORD 1008
#define IDC_MODE 1009

// The sheets compute page templates as IDD_PAGE_A + i, so these three ids must stay consecutive.
#define IDD_PAGE_A 200
#define IDD_PAGE_B 201
#define IDD_PAGE_C 202
#define IDC_PAGE_VALUE 2001

#define IDR_ADDRESS_MENU 300
// Must stay inside the command range of the menu test's message map.
#define IDM_FIRST 32771

#define IDS_HELLO 1
#define IDS_PAGE_TITLE 2
#define IDS_SHEET_CAPTION 3
