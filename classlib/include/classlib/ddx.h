// Data exchange and validation between a dialog's controls and its members.
//
// A dialog's DoDataExchange lists its bindings in order; UpdateData(TRUE) runs them towards the
// members with the checks, UpdateData(FALSE) towards the controls. The first failing check shows
// the class library's prompt ("Enter an integer.", "Enter an integer between %1 and %2.",
// "Enter no more than %1 characters.", in the thread's UI language), puts the focus on its control
// and stops the exchange: every later DDX_/DDV_ call of that run does nothing.
#pragma once
#include <windows.h>

#include "classlib/strings.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dlg, BOOL saveAndValidate) : m_pDlgWnd(dlg), m_bSaveAndValidate(saveAndValidate) {}

  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;

  // The control the next checks refer to; nullptr when the dialog has no such control.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Shows nothing: the caller showed its prompt. Focuses the last prepared control, stops the run.
  void Fail();
  bool Failed() const { return m_failed; }

  HWND m_hWndLastControl = nullptr;
  bool m_bEditLastControl = false;

 private:
  bool m_failed = false;
};

class CWnd;

// Texts of edits, statics, buttons and editable combos.
void DDX_Text(CDataExchange* dx, int id, CString& value);
// Integers: a text that is no integer (leading and trailing blanks allowed) fails with "Enter an integer.".
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, DWORD& value);
// Check boxes and radio buttons: 0 clear, 1 ticked, 2 indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);
// Combo selection index (-1: none).
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Combo item text. Loading selects the first item that begins with the text (none: the selection
// stays; an editable combo then shows the text); saving takes the shown text ("" with no selection).
void DDX_CBString(CDataExchange* dx, int id, CString& value);
// Binds a control object to the dialog's control (subclasses it on the first exchange).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Whether an integer DDX_Text followed by DDV_MinMaxInt(lo, hi) takes `text` without a prompt.
bool AfxIsIntegerText(const char* text, int lo, int hi);

// Checks, run after the DDX_ of the control they refer to (only when saving).
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
// Also limits the edit (or combo) to maxChars characters when loading.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);

// The class library's prompts, in the thread's UI language, shown in a message box.
enum class AfxPrompt { ParseInt, ParseIntRange, ParseUIntRange, StringSize };
void AfxShowPrompt(AfxPrompt prompt, const char* arg1 = nullptr, const char* arg2 = nullptr);

// Which texts this module's prompts use: the current ones in the thread's UI language (the
// default), or the older class library's English texts ("Please enter an integer.", "Please enter
// an integer between %1 and %2.", ...). The choice belongs to the module that links the library.
enum class AfxPromptStyle { Current, Older };
void AfxSetPromptStyle(AfxPromptStyle style);
AfxPromptStyle AfxGetPromptStyle();
// The prompt's pattern with its %1 and %2 placeholders, in this module's style.
const wchar_t* AfxPromptPattern(AfxPrompt prompt);
