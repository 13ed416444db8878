// Helpers that look at the resources the way Windows and the class library use them: text
// conversions, the dialog initialisation data, dialogs created for real and their children.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "probe_builds.h"

namespace resource_probe {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& text);
std::string ToCodePage936(const std::string& utf8);
std::wstring FromCodePage936(const std::string& bytes);

// The bytes of a resource, found as FindResourceEx finds them for `language`
// (LANG_NEUTRAL: the thread's choice, as FindResource).
struct ResourceBytes {
  const uint8_t* data = nullptr;
  DWORD size = 0;
};
ResourceBytes FindBytes(HMODULE module, LPCWSTR type, int id, WORD language);

struct InitItem {
  int id;
  unsigned message;
  std::string text;  // without the NUL
};
// Parses dialog initialisation data; returns "" or what is wrong with it.
std::string ParseDlgInit(const ResourceBytes& bytes, std::vector<InitItem>& items);
// Sends the items to the dialog's controls (texts converted from code page 936).
void ApplyDlgInit(HWND dialog, const std::vector<InitItem>& items);

// A dialog created from its template with a trivial dialog procedure. Pages are created the way
// a property sheet creates them (child, without caption and disabled state) inside a frame
// window; modal dialogs as the popups they are.
class LiveDialog {
 public:
  LiveDialog(HMODULE module, const DialogSpec& dialog);
  ~LiveDialog();
  LiveDialog(const LiveDialog&) = delete;
  LiveDialog& operator=(const LiveDialog&) = delete;
  HWND dialog() const { return dialog_; }
  HWND window() const { return frame_ ? frame_ : dialog_; }  // what a user sees
  std::wstring caption;  // the template's caption

 private:
  HWND frame_ = nullptr;
  HWND dialog_ = nullptr;
};

struct Child {
  HWND hwnd;
  int id;
  std::wstring cls;
  DWORD style;
  std::wstring text;
  RECT rect;  // in the dialog's client coordinates
};
std::vector<Child> Children(HWND dialog);

bool IsGroupBox(const Child& c);
// Width of `text` drawn with the control's font, and that font's line height.
SIZE TextExtent(HWND control, const std::wstring& text);
// Runs the thread's pending messages so windows are painted.
void PumpMessages();

}  // namespace resource_probe
