/* Shared look of the dialogs of every resource family, for the .rc files only.
 * Every template uses the shell dialog font at 9 points: "MS Shell Dlg" with DS_SHELLFONT,
 * which Windows maps to the UI font of the system's language (with Chinese glyphs through font
 * linking on non-Chinese systems). Coordinates are dialog units. */
#ifndef ZENTA_RESOURCE_LAYOUT_H
#define ZENTA_RESOURCE_LAYOUT_H

#define ZENTA_DIALOG_FONT   FONT 9, "MS Shell Dlg", 400, 0, 1

/* Property pages: children of the sheet, which enables them and takes the tab text from the
 * caption (or from the page's title string where the page sets one). */
#define ZENTA_PAGE_STYLE    DS_SHELLFONT | DS_CONTROL | WS_CHILD | WS_DISABLED | WS_CAPTION
/* Modal dialogs with OK and Cancel. */
#define ZENTA_MODAL_STYLE   DS_SHELLFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU

#define ZENTA_DROPLIST      CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
#define ZENTA_DROPDOWN      CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP
#define ZENTA_IP_CONTROL    "SysIPAddress32"

/* Heights: edits and closed combos 12, labels 10 (placed 2 below the edit they name), buttons 14. */
#define ZENTA_EDIT_H        12
#define ZENTA_LABEL_H       10
#define ZENTA_BUTTON_H      14
#define ZENTA_IP_W          100

/* Port pages: the socket group with the six server rows (columns shared by the settings and the
 * batch port pages). */
#define PORT_PAGE_W         372
#define PORT_GROUP_X        7
#define PORT_GROUP_W        358
#define SRV_LEAD_X          14      /* server label or check box */
#define SRV_LEAD_W          104
#define SRV_ADDR_X          120     /* address edit */
#define SRV_ADDR_W          138
#define SRV_ADDR1_W         94      /* server 1's address edit leaves room for the local-address button */
#define SRV_LOCAL_IP_X      218
#define SRV_LOCAL_IP_W      40
#define SRV_PORT_LABEL_X    266
#define SRV_PORT_LABEL_W    60
#define SRV_PORT_X          328
#define SRV_PORT_W          30
#define SRV_PITCH           16

#endif
