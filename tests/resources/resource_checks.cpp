// A family's resource DLLs, checked under Wine the way the plug-ins use them: exactly the dialog
// templates of the family, found whatever the UI language, every control of the right kind and
// state, the combo lists from the initialisation data, the strings in both languages (and none
// that a build must lack), the menu; and every dialog created for real, with nothing
// overlapping or cut off in the dialog font of this session. The builds and what they must hold
// come from the family's expected-resources file (Builds()).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <ostream>
#include <tuple>

#include "dialog_probe.h"
#include "common_ids.h"
#include "png_writer.h"
#include "probe_builds.h"

using namespace resource_probe;

namespace resource_probe {
// Failure messages name the build rather than its address.
void PrintTo(const ResourceBuild* build, std::ostream* out) {
  *out << (build->name.empty() ? std::string(build->dll.begin(), build->dll.end()) : build->name);
}
}  // namespace resource_probe

namespace {

// Runs three parameterised suites over the list from Builds(): one case per dialog, one per build,
// and one per build that names another DLL to equal. Every suite gets its module through Load,
// which keeps one handle per DLL for the whole run. Dialog cases look at the raw template and
// initialisation data first, then create the dialog and measure its real windows. Build cases read
// strings, menu and template ids straight from the module. These three language ids select which
// copy of a resource is read.
const WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const WORD kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
const WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

// The common controls are registered before the first DLL is loaded, because a template with an IP
// address control cannot be created while its window class is unknown. Handles are never freed. A
// failed load leaves null in the map, so the next call tries again and the caller's assertion
// reports it.
HMODULE Load(const ResourceBuild& build) {
  static std::map<std::wstring, HMODULE> modules;
  HMODULE& m = modules[build.dll];
  if (!m) {
    static bool controlsReady = false;
    if (!controlsReady) {
      INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
      InitCommonControlsEx(&icc);
      controlsReady = true;
    }
    m = LoadLibraryW(build.dll.c_str());
  }
  return m;
}

// Used for both test names and screenshot files, so a picture can be matched to its case: build
// "b" and dialog "login_pwd" give "b_login_pwd", and a build without a name gives just
// "login_pwd".
std::string Prefixed(const ResourceBuild& build, const std::string& name) {
  return build.name.empty() ? name : build.name + "_" + name;
}

// The dialog is copied but the build is only pointed to, so the vector behind Builds() must stay
// alive and unchanged for the whole run.
struct Case {
  const ResourceBuild* build;
  DialogSpec dialog;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const ResourceBuild& b : Builds())
    for (const DialogSpec& d : b.dialogs) cases.push_back({&b, d});
  return cases;
}

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << Prefixed(*c.build, c.dialog.name); }

// GoogleTest needs these names to be unique within the suite and made of letters, digits and
// underscores, which puts the same demand on build and dialog names.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return Prefixed(*info.param.build, info.param.dialog.name);
}

// Several kinds share a window class, so the class alone cannot tell an edit from a password field
// or a check box from a button; StyleFits settles that.
const wchar_t* ClassOf(Kind kind) {
  switch (kind) {
    case Kind::Static: return L"Static";
    case Kind::Edit: case Kind::Password: return L"Edit";
    case Kind::Check: case Kind::PushButton: return L"Button";
    case Kind::IpAddress: return L"SysIPAddress32";
    case Kind::DropList: case Kind::DropDown: return L"ComboBox";
  }
  return L"";
}

// Whether the style says the kind: check boxes, push buttons, password edits, combo styles.
bool StyleFits(Kind kind, DWORD style) {
  switch (kind) {
    case Kind::Check: return (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    // A default push button has a different type value from a plain one, and either is accepted.
    case Kind::PushButton: return (style & BS_TYPEMASK) == BS_PUSHBUTTON || (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    case Kind::Password: return (style & ES_PASSWORD) != 0;
    case Kind::Edit: return (style & ES_PASSWORD) == 0 && (style & ES_MULTILINE) == 0;
    // The combo type is a number in the low two bits, not a set of flags: drop-down is 2 and
    // drop-down list is 3. Testing only the bit for 2 would accept both.
    case Kind::DropList: return (style & 3) == CBS_DROPDOWNLIST;
    case Kind::DropDown: return (style & 3) == CBS_DROPDOWN;
    case Kind::Static: return (style & SS_TYPEMASK) == SS_LEFT;
    case Kind::IpAddress: return true;
  }
  return false;
}

// Reads the neutral-language copy of the dialog's initialisation data. An empty error means it was
// parsed.
std::vector<InitItem> InitData(HMODULE module, int dialogId, std::string& error) {
  std::vector<InitItem> items;
  error = ParseDlgInit(FindBytes(module, MAKEINTRESOURCEW(RT_DLGINIT_TYPE), dialogId, kNeutral), items);
  return items;
}

// Characters of `text` that the control's font has no glyph for (they would show as boxes).
int MissingGlyphs(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  // The control's own font has to be selected, or the lookup would answer for the DC's default
  // font.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  std::vector<WORD> glyphs(text.size());
  // With this flag a character without a glyph gets index 0xFFFF, which is what the count below
  // looks for.
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return static_cast<int>(std::count(glyphs.begin(), glyphs.end(), 0xFFFF));
}

// Each test takes its module and expected dialog from the case, so the tests depend on no order
// among themselves.
class DialogTemplate : public testing::TestWithParam<Case> {
 protected:
  HMODULE module() const { return Load(*GetParam().build); }
  const DialogSpec& dialog() const { return GetParam().dialog; }
};

TEST_P(DialogTemplate, IsFoundWhateverTheUiLanguage) {
  ASSERT_NE(module(), nullptr);
  const LANGID before = GetUserDefaultUILanguage();
  for (LANGID lang : {kEnglish, kChinese}) {
    // Both the UI language and the locale of the thread are switched, so the lookup runs once as
    // in an English session and once as in a Chinese one.
    SetThreadUILanguage(lang);
    SetThreadLocale(MAKELCID(lang, SORT_DEFAULT));
    // Type 5 is RT_DIALOG. A failed expectation here does not leave the test, so the language is
    // still put back after the loop.
    EXPECT_NE(FindResourceW(module(), MAKEINTRESOURCEW(dialog().id), MAKEINTRESOURCEW(5)), nullptr)
        << "dialog " << dialog().id << " under language " << std::hex << lang;
    if (!dialog().combos.empty())
      EXPECT_NE(FindResourceW(module(), MAKEINTRESOURCEW(dialog().id), MAKEINTRESOURCEW(RT_DLGINIT_TYPE)), nullptr);
  }
  // Later tests run on the same thread and read the session's language, so the override must not
  // outlive this test.
  SetThreadUILanguage(before);
  SetThreadLocale(MAKELCID(GetUserDefaultLangID(), SORT_DEFAULT));
  // Found under the session's own language too (no thread override), as the plug-ins find it.
  EXPECT_NE(FindResourceExW(module(), MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(dialog().id), kNeutral), nullptr);
  // The layouts are Chinese.
  EXPECT_NE(FindResourceExW(module(), MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(dialog().id), kChinese), nullptr);
}

TEST_P(DialogTemplate, HoldsEveryControlWithItsKindTextAndState) {
  LiveDialog live(module(), dialog());
  ASSERT_NE(live.dialog(), nullptr) << "dialog " << dialog().id << " not created";
  EXPECT_EQ(Utf8(live.caption), dialog().caption);
  const std::vector<Child> children = Children(live.dialog());
  for (const ControlSpec& c : dialog().controls) {
    SCOPED_TRACE("control " + std::to_string(c.id));
    HWND h = GetDlgItem(live.dialog(), c.id);
    ASSERT_NE(h, nullptr) << "missing";
    wchar_t cls[64] = {};
    GetClassNameW(h, cls, 64);
    // Window class names are not case-sensitive, so the comparison ignores case.
    EXPECT_EQ(_wcsicmp(cls, ClassOf(c.kind)), 0) << Utf8(cls);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
    EXPECT_TRUE(StyleFits(c.kind, style)) << "style " << std::hex << style;
    EXPECT_EQ((style & WS_DISABLED) != 0, c.disabled) << "start state";
    // This reads the control's own style bit. IsWindowVisible would also depend on whether the
    // parents are shown.
    EXPECT_TRUE(style & WS_VISIBLE) << "hidden";
    if (c.kind == Kind::Check || c.kind == Kind::PushButton) {
      wchar_t text[256] = {};
      GetWindowTextW(h, text, 256);
      EXPECT_EQ(Utf8(text), c.text);
    }
    // GetDlgItem returns a single match and would hide a second control with the same id, so the
    // children are counted.
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [&](const Child& k) { return k.id == c.id; }), 1)
        << "id used more than once";
  }
  for (int id : dialog().absent) EXPECT_EQ(GetDlgItem(live.dialog(), id), nullptr) << "unexpected id " << id;
  // Labels: exactly the expected texts, each as often as expected.
  std::vector<std::string> labels;
  for (const Child& k : children)
    if (k.id == -1) labels.push_back(Utf8(k.text));
  std::vector<std::string> expected = dialog().labels;
  // Sorting both sides makes the order in the template irrelevant but keeps repeats: a label
  // expected twice and found once still fails.
  std::sort(labels.begin(), labels.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(labels, expected);
  // Every control with an id is one the dialog's code knows.
  for (const Child& k : children) {
    if (k.id == -1) continue;
    EXPECT_TRUE(std::any_of(dialog().controls.begin(), dialog().controls.end(),
                            [&](const ControlSpec& c) { return c.id == k.id; }))
        << "control " << k.id << " (" << Utf8(k.cls) << ") is not expected";
  }
}

TEST_P(DialogTemplate, InitialisationDataGivesEveryListInOrder) {
  std::string error;
  const std::vector<InitItem> items = InitData(module(), dialog().id, error);
  if (dialog().combos.empty()) {
    // A dialog without combos must carry no initialisation data at all, rather than an empty
    // block.
    EXPECT_EQ(FindResourceW(module(), MAKEINTRESOURCEW(dialog().id), MAKEINTRESOURCEW(RT_DLGINIT_TYPE)), nullptr);
    return;
  }
  ASSERT_EQ(error, "");
  std::map<int, std::vector<std::string>> lists;
  int previous = 0;
  for (const InitItem& item : items) {
    EXPECT_EQ(item.message, static_cast<unsigned>(DLGINIT_CB_ADDSTRING));
    // A change of id starts a new list, and that id must not have been seen before. With ids 10,
    // 10, 11, 10 the last item fails, because the list of 10 already exists.
    if (item.id != previous) {
      EXPECT_EQ(lists.count(item.id), 0u) << "items of " << item.id << " are not together";
      previous = item.id;
    }
    lists[item.id].push_back(item.text);
  }
  // Has to come before the loop below, where lists[combo.id] adds an empty entry for a combo that
  // has no items.
  EXPECT_EQ(lists.size(), dialog().combos.size());
  for (const ComboSpec& combo : dialog().combos) {
    std::vector<std::string> want;
    // The expected UTF-8 text is converted to code page 936, the form in which the items are
    // compared before they are applied.
    for (const std::string& text : combo.items) want.push_back(ToCodePage936(text));
    EXPECT_EQ(lists[combo.id], want) << "list of " << combo.id;
  }
  // Applied to the real dialog, the lists show the texts (Chinese included) whatever the code page.
  LiveDialog live(module(), dialog());
  ASSERT_NE(live.dialog(), nullptr);
  ApplyDlgInit(live.dialog(), items);
  for (const ComboSpec& combo : dialog().combos) {
    HWND box = GetDlgItem(live.dialog(), combo.id);
    // Stops on a wrong count, so the loop below never asks for an item that is not there.
    ASSERT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(combo.items.size())) << combo.id;
    for (size_t i = 0; i < combo.items.size(); ++i) {
      wchar_t text[128] = {};
      SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      // Items are compared by position, so a box that reorders what it is given fails here even
      // though its data passed above.
      EXPECT_EQ(Utf8(text), combo.items[i]);
    }
  }
}

// Every visible control inside the dialog, none over another (group boxes hold whole controls
// and do not cross), every text fitting its control in this session's dialog font.
TEST_P(DialogTemplate, LaysOutWithoutOverlapOrCutText) {
  LiveDialog live(module(), dialog());
  ASSERT_NE(live.dialog(), nullptr);
  std::string error;
  const std::vector<InitItem> items = InitData(module(), dialog().id, error);
  // The combos must be filled before anything is measured, as the width checks and the picture
  // below use their items. Parse errors are left to the initialisation test.
  ApplyDlgInit(live.dialog(), items);
  RECT client;
  GetClientRect(live.dialog(), &client);
  std::vector<Child> children = Children(live.dialog());
  auto name = [](const Child& c) { return std::to_string(c.id) + " \"" + Utf8(c.text) + "\""; };
  for (const Child& c : children) {
    RECT inside;
    IntersectRect(&inside, &c.rect, &client);
    // The intersection equals the control only when the control lies wholly inside the client
    // area.
    EXPECT_TRUE(EqualRect(&inside, &c.rect)) << name(c) << " reaches outside the dialog";
  }
  for (size_t i = 0; i < children.size(); ++i) {
    for (size_t j = i + 1; j < children.size(); ++j) {
      const Child &a = children[i], &b = children[j];
      RECT both;
      // Right and bottom edges are exclusive, so controls that merely touch, such as 10 to 50 and
      // 50 to 90, do not intersect.
      if (!IntersectRect(&both, &a.rect, &b.rect)) continue;
      // True when exactly one of the two is a group box. Two plain controls, or two group boxes
      // even if nested, go to the failure branch.
      if (IsGroupBox(a) != IsGroupBox(b)) {
        const Child& group = IsGroupBox(a) ? a : b;
        const Child& inner = IsGroupBox(a) ? b : a;
        // A group spanning 0 to 100 and a control spanning 90 to 120 share only 90 to 100, which
        // is not the whole control, so it crosses the edge.
        EXPECT_TRUE(EqualRect(&both, &inner.rect)) << name(inner) << " crosses the edge of group " << name(group);
        // The caption is drawn along the top of the group box, so a control inside must start at
        // least one caption height below it.
        EXPECT_GE(inner.rect.top - group.rect.top, TextExtent(group.hwnd, group.text).cy)
            << name(inner) << " covers the caption of group " << name(group);
      } else {
        ADD_FAILURE() << name(a) << " overlaps " << name(b);
      }
    }
  }
  // The check mark and a gap of 4 pixels take up part of the box's width, leaving less for its
  // text.
  const int checkMark = GetSystemMetrics(SM_CXMENUCHECK) + 4;
  for (const Child& c : children) {
    RECT r;
    GetClientRect(c.hwnd, &r);
    const bool isStatic = _wcsicmp(c.cls.c_str(), L"Static") == 0;
    const bool isButton = _wcsicmp(c.cls.c_str(), L"Button") == 0;
    if ((isStatic || isButton) && !c.text.empty()) {
      const SIZE text = TextExtent(c.hwnd, c.text);
      // Starts from the full client width and loses whatever the control draws besides its text. A
      // push button 80 pixels wide leaves 72, so a text of 73 is reported as cut off.
      int room = r.right;
      if (isButton && (c.style & BS_TYPEMASK) == BS_AUTOCHECKBOX) room -= checkMark;
      if (isButton && ((c.style & BS_TYPEMASK) == BS_PUSHBUTTON || (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON))
        room -= 8;  // frame and focus rectangle
      if (IsGroupBox(c)) room -= 16;  // caption indent on both sides
      EXPECT_LE(text.cx, room) << name(c) << " is cut off (" << text.cx << " > " << room << " px)";
      // The height of a group box is that of the frame around its controls and says nothing about
      // its caption, so it is left out.
      if (!IsGroupBox(c)) EXPECT_LE(text.cy, r.bottom) << name(c) << " is cut off vertically";
      EXPECT_EQ(MissingGlyphs(c.hwnd, c.text), 0) << name(c) << " has characters the dialog font cannot show";
    }
    if (_wcsicmp(c.cls.c_str(), L"ComboBox") == 0) {
      COMBOBOXINFO info = {};
      info.cbSize = sizeof(info);
      ASSERT_TRUE(GetComboBoxInfo(c.hwnd, &info));
      // rcItem is the part of the combo that shows the selected text, without the drop-down arrow,
      // so it is narrower than the control.
      const int room = info.rcItem.right - info.rcItem.left;
      const LRESULT count = SendMessageW(c.hwnd, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        SendMessageW(c.hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_LE(TextExtent(c.hwnd, text).cx, room) << "item \"" << Utf8(text) << "\" of combo " << c.id << " is cut off";
      }
    }
  }
  // A picture of the dialog as a user sees it, each combo showing its longest item.
  for (const Child& c : children) {
    if (_wcsicmp(c.cls.c_str(), L"ComboBox") != 0) continue;
    // Starting at -1 lets the first item win even with zero width, and the strict comparison below
    // keeps the earliest of equally wide items.
    LRESULT longest = 0, width = -1, count = SendMessageW(c.hwnd, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t text[128] = {};
      SendMessageW(c.hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      const LONG cx = TextExtent(c.hwnd, text).cx;
      if (cx > width) { width = cx; longest = i; }
    }
    SendMessageW(c.hwnd, CB_SETCURSEL, longest, 0);
  }
  const char* dir = getenv("ZENTA_SCREENSHOT_DIR");
  // Pictures are optional: with the variable unset or empty, the test ends after the layout
  // checks.
  if (dir && *dir) {
    const std::wstring folder = Wide(dir);
    // Every level of the folder: a fresh build tree has none of them.
    for (size_t end = folder.find_first_of(L"/\\", 1); end != std::wstring::npos; end = folder.find_first_of(L"/\\", end + 1))
      CreateDirectoryW(folder.substr(0, end).c_str(), nullptr);
    // The result is not looked at, since the folder may already exist. If it cannot be made,
    // saving the picture fails and is reported below.
    CreateDirectoryW(folder.c_str(), nullptr);
    ShowWindow(live.window(), SW_SHOWNOACTIVATE);
    // The picture is copied from the screen, so the window must be shown, fully repainted and have
    // its messages handled before SaveWindowPng runs.
    RedrawWindow(live.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    PumpMessages();
    const std::wstring path = Wide(std::string(dir) + "/" + Prefixed(*GetParam().build, dialog().name) + ".png");
    EXPECT_TRUE(SaveWindowPng(live.window(), path)) << "screenshot " << Utf8(path);
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, DialogTemplate, testing::ValuesIn(AllCases()), CaseName);

// A string-table block holds 16 counted UTF-16 strings; string id n is entry n % 16 of block n / 16 + 1.
std::wstring StringFromBlock(HMODULE module, int id, WORD language) {
  // For id 100 this reads block 7, and the string is entry 4 in it.
  const ResourceBytes block = FindBytes(module, MAKEINTRESOURCEW(6) /* RT_STRING */, id / 16 + 1, language);
  // This marker is what the string test expects in place of English for a Chinese-only build. A
  // missing string in a block that does exist comes back empty instead.
  if (!block.data) return L"<no block>";
  const auto* p = reinterpret_cast<const WCHAR*>(block.data);
  // Each entry is a length word followed by that many characters with no terminator, so the step
  // is one more than the length. An unused entry is a single zero word.
  for (int i = 0; i < id % 16; ++i) p += 1 + *p;
  return std::wstring(p + 1, *p);
}

// Its parameter is a pointer into Builds(), so the same lifetime rule holds as for Case.
class Build : public testing::TestWithParam<const ResourceBuild*> {
 protected:
  const ResourceBuild& build() const { return *GetParam(); }
  HMODULE module() const { return Load(build()); }
};

std::vector<const ResourceBuild*> AllBuilds() {
  std::vector<const ResourceBuild*> builds;
  for (const ResourceBuild& b : Builds()) builds.push_back(&b);
  return builds;
}

// For an unnamed build, L"familyA_checks.dll" gives "familyA_checks". Other characters become
// underscores to keep the test name valid, so two DLL names differing only in those would collide.
std::string BuildName(const testing::TestParamInfo<const ResourceBuild*>& info) {
  const ResourceBuild& b = *info.param;
  if (!b.name.empty()) return b.name;
  std::string name;  // the DLL's name without ".dll"
  for (wchar_t c : b.dll.substr(0, b.dll.find(L'.'))) name += std::iswalnum(c) ? static_cast<char>(c) : '_';
  return name;
}

// Returning TRUE keeps the enumeration going. Named templates are recorded as -1 instead of being
// skipped, so they make the comparison fail.
BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) {
  if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<int>*>(out)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
  else reinterpret_cast<std::vector<int>*>(out)->push_back(-1);  // a named template: never expected
  return TRUE;
}

TEST_P(Build, HoldsExactlyTheFamilysDialogTemplates) {
  ASSERT_NE(module(), nullptr);
  std::vector<int> ids;
  EnumResourceNamesW(module(), MAKEINTRESOURCEW(5) /* RT_DIALOG */, CollectId, reinterpret_cast<LONG_PTR>(&ids));
  std::vector<int> expected = build().dialogIds;
  // Both lists are sorted, so only the set of ids matters and not the order of enumeration. A
  // template too many fails just as one too few does.
  std::sort(ids.begin(), ids.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ids, expected);
}

TEST_P(Build, EveryStringInEnglishAndChinese) {
  ASSERT_NE(module(), nullptr);
  for (const StringSpec& s : build().strings) {
    // The blocks are read by explicit language, because LoadString would pick one language by
    // itself and leave the other untested.
    EXPECT_EQ(Utf8(StringFromBlock(module(), s.id, kEnglish)), build().chineseOnly ? "<no block>" : s.english) << s.id;
    EXPECT_EQ(Utf8(StringFromBlock(module(), s.id, kChinese)), s.chinese) << s.id;
  }
  for (int id : build().absentStrings) {
    wchar_t text[256] = {};
    // LoadString returns the number of characters copied, and 0 when the string is not found.
    EXPECT_EQ(LoadStringW(module(), id, text, 256), 0) << "string " << id << " should not exist: " << Utf8(text);
  }
}

TEST_P(Build, LoadStringFollowsTheSessionLanguage) {
  ASSERT_NE(module(), nullptr);
  // Only the primary language is compared, so any regional variant of Chinese counts as a Chinese
  // session.
  const bool chinese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
  for (const StringSpec& s : build().strings) {
    wchar_t text[256] = {};
    ASSERT_GT(LoadStringW(module(), s.id, text, 256), 0) << s.id;
    // The || binds more tightly than the conditional: Chinese text is expected in a Chinese
    // session or from a Chinese-only build, and English otherwise.
    EXPECT_EQ(Utf8(text), chinese || build().chineseOnly ? s.chinese : s.english) << s.id;
  }
}

TEST_P(Build, LocalAddressMenuHasItsPopupAndTenItems) {
  ASSERT_NE(module(), nullptr);
  HMENU menu = LoadMenuW(module(), MAKEINTRESOURCEW(IDR_LOCAL_IP_MENU));
  ASSERT_NE(menu, nullptr);
  wchar_t text[64] = {};
  GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
  EXPECT_EQ(Utf8(text), "DynamicMenu");
  HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(GetMenuItemCount(popup), LOCAL_IP_MENU_ITEMS);
  // Zero means the build uses the common first command; another value moves the whole run of
  // consecutive ids.
  const int first = build().firstLocalIpCommand ? build().firstLocalIpCommand : ID_LOCAL_IP_FIRST;
  for (int i = 0; i < LOCAL_IP_MENU_ITEMS; ++i) {
    EXPECT_EQ(GetMenuItemID(popup, i), static_cast<UINT>(first + i));
    GetMenuStringW(popup, i, text, 64, MF_BYPOSITION);
    EXPECT_EQ(Utf8(text), "MENU" + std::to_string(i + 1));
  }
  // The reserved range must have room for every item. Both ends count, hence the + 1: a first id
  // of 100 and a last of 109 hold ten.
  EXPECT_GE(ID_LOCAL_IP_LAST - first + 1, LOCAL_IP_MENU_ITEMS);
  // A loaded menu that belongs to no window has to be destroyed by hand; its popup goes with it.
  DestroyMenu(menu);
}

INSTANTIATE_TEST_SUITE_P(Resources, Build, testing::ValuesIn(AllBuilds()), BuildName);

// Builds that must hold the same resources as another: every type, name and language of each is
// in the other with the same bytes.
struct ResourceKey {
  std::wstring type, name;
  WORD language;
  // Gives std::map its order: by type, then name, then language. Two keys are the same only if all
  // three agree.
  bool operator<(const ResourceKey& o) const {
    return std::tie(type, name, language) < std::tie(o.type, o.name, o.language);
  }
};
// Integer ids are written as "#" and the number, so type 5 becomes "#5", while named resources
// keep their name. The pointer may be read as text only in the second case.
std::wstring KeyText(LPCWSTR id) { return IS_INTRESOURCE(id) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(id)) : id; }

using ResourceMap = std::map<ResourceKey, std::string>;

// Innermost step of the enumeration: one call per language of a resource. The out parameter
// carries the map's address through all three callbacks.
BOOL CALLBACK AddLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR out) {
  std::string data;
  if (HRSRC res = FindResourceExW(module, type, name, language)) {
    const char* at = static_cast<const char*>(LockResource(LoadResource(module, res)));
    // The size is given explicitly because resource data can contain zero bytes, which would
    // otherwise end the copy early.
    data.assign(at, SizeofResource(module, res));
  }
  (*reinterpret_cast<ResourceMap*>(out))[{KeyText(type), KeyText(name), language}] = data;
  return TRUE;
}

BOOL CALLBACK AddName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR out) {
  EnumResourceLanguagesW(module, type, name, AddLanguage, out);
  return TRUE;
}

BOOL CALLBACK AddType(HMODULE module, LPWSTR type, LONG_PTR out) {
  EnumResourceNamesW(module, type, AddName, out);
  return TRUE;
}

// Walks types, then the names of each type, then the languages of each name, so the map ends up
// with one entry for every copy of every resource.
ResourceMap AllResources(HMODULE module) {
  ResourceMap out;
  EnumResourceTypesW(module, AddType, reinterpret_cast<LONG_PTR>(&out));
  return out;
}

std::vector<const ResourceBuild*> CopyingBuilds() {
  std::vector<const ResourceBuild*> builds;
  for (const ResourceBuild& b : Builds())
    if (!b.sameAs.empty()) builds.push_back(&b);
  return builds;
}

class SameResources : public Build {};
// A family in which no build names a DLL to equal gives this suite no cases, which GoogleTest
// would otherwise report as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SameResources);

TEST_P(SameResources, AsTheBuildItCopies) {
  ASSERT_NE(module(), nullptr);
  HMODULE original = LoadLibraryW(build().sameAs.c_str());
  ASSERT_NE(original, nullptr);
  const ResourceMap mine = AllResources(module()), theirs = AllResources(original);
  // Guards against an enumeration that finds nothing: two empty maps would compare as equal.
  EXPECT_GT(mine.size(), 10u) << "too few resources found";
  // With equal sizes, finding each key of the other DLL here is enough to prove that this one has
  // no extra resources.
  EXPECT_EQ(mine.size(), theirs.size());
  for (const auto& [key, bytes] : theirs) {
    auto it = mine.find(key);
    ASSERT_NE(it, mine.end()) << Utf8(key.type) << " " << Utf8(key.name) << " missing";
    EXPECT_EQ(it->second, bytes) << Utf8(key.type) << " " << Utf8(key.name) << " differs";
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, SameResources, testing::ValuesIn(CopyingBuilds()), BuildName);

}  // namespace
