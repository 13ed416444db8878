// What the second-generation plug-ins' dialogs, lists, strings and menu must hold: the
// controls with their kinds, labels and start states, the combo items in order, the strings in
// both languages. Texts are UTF-8.
#pragma once
#include <string>
#include <vector>

namespace family_a {

enum class Kind { Static, Edit, Password, Check, PushButton, IpAddress, DropList, DropDown };

struct ControlSpec {
  int id;
  Kind kind;
  std::string text;   // the control's own text where it has a fixed one (check boxes, buttons)
  bool disabled;      // disabled in the template
};

struct ComboSpec {
  int id;
  std::vector<std::string> items;
};

struct DialogSpec {
  std::string name;
  int id;
  std::string caption;
  bool page;                          // property page (child) or modal dialog (popup)
  std::vector<ControlSpec> controls;
  std::vector<std::string> labels;    // static labels and group captions without an id
  std::vector<int> absent;            // ids this template must not have
  std::vector<ComboSpec> combos;      // every combo with its initialisation items
};

// The dialogs of one build: with or without the six per-server check boxes on page 196.
std::vector<DialogSpec> Dialogs(bool serverCheckBoxes);
// Quick setting 130, web password 171 and advanced 168: the same templates in every family.
std::vector<DialogSpec> ModalDialogs();

struct StringSpec {
  int id;
  std::string english;
  std::string chinese;
};
const std::vector<StringSpec>& Strings();

}  // namespace family_a
