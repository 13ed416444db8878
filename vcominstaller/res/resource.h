/* Resource ids of Vandor.exe (shared by the program and its resource script). */
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDR_MAINFRAME 128 /* program icon */

#define IDD_ABOUTBOX 100
#define IDD_VANDOR_DIALOG 102

/* Dialog 102's command buttons. */
#define IDC_INSTALL_DRIVER 1000
#define IDC_UNINSTALL_DRIVER 1001
#define IDC_REMOVE_ALL_PORTS 1002
#define IDC_REMOVE_ALL_PORTS_SYSTEM 1003

/* Strings. */
#define IDS_ABOUTBOX 101
#define IDS_INSTALL_OK 102
#define IDS_INSTALL_OK_REBOOT 103
#define IDS_INSTALL_FAILED 104
#define IDS_UNINSTALL_DRIVER_OK 107
#define IDS_UNINSTALL_DRIVER_FAILED 108
#define IDS_REMOVE_PORTS_OK 109
#define IDS_REMOVE_PORTS_FAILED 110
#define IDS_REBOOT_FAILED 111 /* a restart that could not be started, with the Windows error */

/* System menu command of the About item (low four bits clear, below 0xF000). */
#define IDM_ABOUTBOX 0x0010
