// The serial-port pages' rule for an edit that the page has disabled (by the work mode, a server
// box or for good): it is never checked, so it neither blocks OK nor takes the focus. Saving takes
// what it shows when that is a valid value for the edit; otherwise, and while it still shows what
// the records gave it, its record field keeps the value it holds, byte for byte. Once the page has
// saved into the records, what it saved is what they hold: the edits' baseline. Moving values into
// the controls leaves a disabled edit as it is unless the records are being shown, so what the user
// typed survives an exchange round trip (controls to values and back).
#pragma once
#include <climits>
#include <vector>

#include "classlib/classlib.h"

namespace zenta {

// What an edit's data exchange accepts: a whole number from min to max, or a text of at most max
// characters.
struct EditCheck {
  bool number;
  int min, max;

  static EditCheck Number(int min, int max) { return {true, min, max}; }
  static EditCheck Text(int maxChars) { return {false, 0, maxChars}; }
  // A control without a check (an IP address control): whatever it shows is valid.
  static EditCheck Any() { return {false, 0, INT_MAX}; }
  bool Accepts(const CString& text) const;
};

class DisabledEdits {
 public:
  // Around moving the records into the controls: every edit is filled, and afterwards what each
  // edit the exchange filled shows is what the records gave it.
  void BeginShowing();
  void EndShowing(CWnd& page);
  // For a control not moved by the data exchange (an IP address control): what it now shows.
  void Shown(int id, const CString& text);

  // Called by the page's data exchange before edit `id`'s own: false when the edit is left out of
  // this exchange (neither checked nor moved).
  bool Exchanges(CDataExchange* dx, int id, const EditCheck& check);
  // Whether the page takes what control `id` shows (its checks having passed when it is enabled);
  // also noted for Keeps().
  bool Takes(int id, bool enabled, const CString& text, const EditCheck& check);
  // After the last save exchange: whether control `id`'s record field keeps its value as read.
  bool Keeps(int id) const;
  // After the page saved into the records: each edit whose value went there now stands as shown
  // by the records (Save Default leaves a page open on records that hold what it saved).
  void Saved();

 private:
  struct Edit {
    int id;
    CString shown;  // what the records hold for it: last shown or saved
    CString taken;  // what the last save exchange looked at
    bool took;      // `taken` is from an exchange since the records were last shown
    bool keep;      // at the last save: the record keeps its field
    bool filled;    // moved into while the records are being shown
  };
  Edit& Of(int id);
  const Edit* Find(int id) const;

  std::vector<Edit> m_edits;
  bool m_showing = false;
};

}  // namespace zenta
