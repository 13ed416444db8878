// CPropertySheet and CPropertyPage: lazily created pages, validation on leaving a page and on OK,
// the apply notification to every page that has a window, and the ways out without saving.
#include <gtest/gtest.h>

#include "classlib/classlib.h"
#include "test_resources.h"
#include "test_support.h"
#include "uidriver/uidriver.h"

namespace ui = uidriver;

namespace {
class CTestSheet;

// Holds an edited value apart from the record it came from. Validation moves the control's text
// only into m_value; the record is written in OnOK alone, so leaving a page or cancelling does not
// touch it.
class CValuePage : public CPropertyPage {
 public:
  // With captionId 0 the tab keeps the title of the page's template, such as "Page A".
  CValuePage(UINT templateId, int* record, UINT captionId = 0) : CPropertyPage(templateId, captionId), m_record(record) {}
  int m_value = 0;
  int m_okCalls = 0;
  bool m_parentIsTestSheet = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_PAGE_VALUE, m_value);
    DDV_MinMaxInt(dx, m_value, 0, 100);
  }
  // Defined below CTestSheet, because RUNTIME_CLASS needs that class to be complete.
  BOOL OnInitDialog() override;
  void OnOK() override {
    ++m_okCalls;
    if (UpdateData(TRUE)) *m_record = m_value;
  }
  // Not owned: points to one element of the sheet's records.
  int* m_record;
};

class CTestSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CTestSheet)

 public:
  CTestSheet() : CPropertySheet(IDS_SHEET_CAPTION) {
    for (int i = 0; i < 3; ++i) {
      // The records start as 10, 20 and 30, so each page can be told by its value.
      records[i] = 10 * (i + 1);
      pages[i].reset(new CValuePage(IDD_PAGE_A + i, &records[i], i == 2 ? IDS_HELLO : 0));
      // The first exchange loads m_value into the control, so it must be set before the page
      // opens.
      pages[i]->m_value = records[i];
      AddPage(pages[i].get());
    }
  }
  // Declared before the pages that point into it, so it is destroyed after them.
  int records[3];
  std::unique_ptr<CValuePage> pages[3];
};
IMPLEMENT_DYNAMIC(CTestSheet, CPropertySheet)

BOOL CValuePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CWnd* parent = GetParent();
  // True only if GetParent gives the sheet's own C++ object; a plain CWnd for the same window
  // would fail the class test.
  m_parentIsTestSheet = parent && parent->IsKindOf(RUNTIME_CLASS(CTestSheet));
  return TRUE;
}

std::string SheetCaption() { return Tr("Test sheet", "测试属性表"); }
HWND WaitForSheet() { return ui::WaitForWindow("#32770", SheetCaption().c_str()); }
std::string RangePrompt() {
  return Tr("Enter an integer between 0 and 100.", "请输入一个介于 0 和 100 之间的整数。");
}
}  // namespace

TEST(Sheet, OkAppliesOnlyThePagesThatHaveAWindow) {
  CTestSheet sheet;
  bool page1Before = true, page1After = false, page2Window = true;
  std::vector<std::string> titles;
  ui::Script script([&] {
    HWND s = WaitForSheet();
    ui::Snapshot(s, "classlib-sheet");
    titles = ui::TabTitles(s);
    page1Before = ui::PageWindow(s, 1) != nullptr;
    ui::SetText(ui::Control(s, IDC_PAGE_VALUE), "11");
    // Leaving page 0 checks its 11, and page 1 gets its window only now, which the reads before
    // and after show.
    ui::SelectPage(s, 1);
    page1After = ui::PageWindow(s, 1) != nullptr;
    ui::SetText(ui::Control(s, IDC_PAGE_VALUE), "22");
    page2Window = ui::PageWindow(s, 2) != nullptr;
    ui::PressSheetButton(s, PSBTN_OK);
    ui::WaitForClose(s);
  });
  INT_PTR result = sheet.DoModal();
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ(IDOK, result);
  EXPECT_EQ((std::vector<std::string>{"Page A", "Page B", Tr("Hello from the string table", "来自字符串表的问候")}),
            titles);
  EXPECT_FALSE(page1Before);
  EXPECT_TRUE(page1After);
  EXPECT_FALSE(page2Window);
  EXPECT_EQ(11, sheet.records[0]);
  EXPECT_EQ(22, sheet.records[1]);
  // Page 2 was never selected, so it has no window, gets no OnOK and its record keeps the starting
  // value.
  EXPECT_EQ(30, sheet.records[2]);
  EXPECT_EQ(1, sheet.pages[0]->m_okCalls);
  EXPECT_EQ(1, sheet.pages[1]->m_okCalls);
  EXPECT_EQ(0, sheet.pages[2]->m_okCalls);
  EXPECT_TRUE(sheet.pages[0]->m_parentIsTestSheet);
  EXPECT_EQ(nullptr, sheet.pages[0]->m_hWnd);  // the windows are gone with the sheet
}

TEST(Sheet, LeavingAPageValidatesItAndSavesNothing) {
  CTestSheet sheet;
  std::string prompt;
  int activeAfterFailure = -1, activeAfterFix = -1;
  int recordWhileOpen = -1;
  ui::Script script([&] {
    HWND s = WaitForSheet();
    ui::SetText(ui::Control(s, IDC_PAGE_VALUE), "500");
    // 500 is above 100, so the switch is refused with a prompt and page 0 stays active.
    ui::SelectPage(s, 1);
    ui::MessageBoxInfo box = ui::WaitForMessageBox();
    prompt = box.text;
    ui::AnswerMessageBox(box, IDOK);
    activeAfterFailure = ui::ActivePageIndex(s);
    ui::SetText(ui::Control(s, IDC_PAGE_VALUE), "50");
    ui::SelectPage(s, 1);
    activeAfterFix = ui::ActivePageIndex(s);
    // Read after the page was left with a valid 50 but before the sheet closes: still 10, so a
    // successful check alone stores nothing.
    recordWhileOpen = sheet.records[0];
    ui::PressSheetButton(s, PSBTN_CANCEL);
    ui::WaitForClose(s);
  });
  INT_PTR result = sheet.DoModal();
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ(RangePrompt(), prompt);
  EXPECT_EQ(0, activeAfterFailure);
  EXPECT_EQ(1, activeAfterFix);
  EXPECT_EQ(10, recordWhileOpen);
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_EQ(10, sheet.records[0]);
  EXPECT_EQ(0, sheet.pages[0]->m_okCalls);
}

TEST(Sheet, OkWithAnInvalidActivePageKeepsTheSheetOpenOnIt) {
  CTestSheet sheet;
  std::string prompt;
  int active = -1;
  bool open = false;
  ui::Script script([&] {
    HWND s = WaitForSheet();
    ui::SelectPage(s, 1);
    // Not an integer, so the integer prompt appears and not the one for the range.
    ui::SetText(ui::Control(s, IDC_PAGE_VALUE), "abc");
    ui::PressSheetButton(s, PSBTN_OK);
    ui::MessageBoxInfo box = ui::WaitForMessageBox();
    prompt = box.text;
    ui::AnswerMessageBox(box, IDOK);
    ui::Sync(s);
    open = ui::IsVisible(s);
    active = ui::ActivePageIndex(s);
    ui::PressSheetButton(s, PSBTN_CANCEL);
    ui::WaitForClose(s);
  });
  INT_PTR result = sheet.DoModal();
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ(Tr("Enter an integer.", "请输入一个整数。"), prompt);
  EXPECT_TRUE(open);
  EXPECT_EQ(1, active);
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_EQ(20, sheet.records[1]);
  // Page 0 has a window and a valid value, yet gets no OnOK either: the active page is checked
  // before any page is told to apply.
  EXPECT_EQ(0, sheet.pages[0]->m_okCalls + sheet.pages[1]->m_okCalls);
}

TEST(Sheet, CancelEscapeAndTheCloseBoxReturnCancel) {
  const std::function<void(HWND)> ways[] = {
      [](HWND s) { ui::PressSheetButton(s, PSBTN_CANCEL); }, ui::PressEscape, ui::PressCloseBox};
  for (const auto& leave : ways) {
    CTestSheet sheet;
    ui::Script script([&] {
      HWND s = WaitForSheet();
      // 99 would pass the check, so only the way out keeps it from being stored.
      ui::SetText(ui::Control(s, IDC_PAGE_VALUE), "99");
      leave(s);
      ui::WaitForClose(s);
    });
    INT_PTR result = sheet.DoModal();
    ASSERT_TRUE(script.Join()) << script.Error();
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(10, sheet.records[0]);
    EXPECT_EQ(0, sheet.pages[0]->m_okCalls);
  }
}
