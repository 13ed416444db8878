/*
 * Gives the ids by which tests open a dialog and await a control's focus.
 */
#pragma once
#define IDD_PLAIN 100
#define IDC_TEXT 1000
