// CVuPropertySheet and CVuPropertyPage: the button layout, the extra buttons handed to the pages
// that have a window, port titles, and a failing page on OK.
#include <gtest/gtest.h>

#include "framework/vu_property_page.h"
#include "framework/vu_property_sheet.h"
#include "test_resources.h"
#include "test_support.h"
#include "uidriver/uidriver.h"

namespace ui = uidriver;

namespace {
// One value for each page, shared by all pages of a sheet and indexed by the page's port index.
struct Records {
  int values[3] = {10, 20, 30};
};

// Edits the one entry of the shared records that belongs to its port index. The records change
// only in SaveRecords; until then an edit lives in the control or in m_value.
class CRecordPage : public CVuPropertyPage {
 public:
  CRecordPage(UINT templateId, int port, Records* records, bool titled)
      : CVuPropertyPage(templateId, port), m_records(records) {
    // The title shows the port counted from 1: index 0 gives "Serial port 1 parameter setting".
    if (titled) SetPortTitle(IDS_PAGE_TITLE);
  }
  int m_value = 0;
  int m_shows = 0, m_saves = 0;

  void ShowRecords() override {
    ++m_shows;
    m_value = m_records->values[m_nPortIndex];
    UpdateData(FALSE);
  }
  void SaveRecords() override {
    // Counted before the check, so m_saves is the number of attempts. When UpdateData fails, the
    // record keeps its old value.
    ++m_saves;
    if (!UpdateData(TRUE)) return;
    m_records->values[m_nPortIndex] = m_value;
  }
  // The button tests expect index 0 to show the records again and index 1 to save them.
  void OnSheetButton(int index) override { ShowOrSaveForSheetButton(index); }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    CVuPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PAGE_VALUE, m_value);
    DDV_MinMaxInt(dx, m_value, 0, 100);
  }
  BOOL OnInitDialog() override {
    CVuPropertyPage::OnInitDialog();
    // The first show happens as soon as the page has its window, so m_shows is 1 before any button
    // is clicked.
    ShowRecords();
    return TRUE;
  }
  void OnOK() override {
    SaveRecords();
    CVuPropertyPage::OnOK();
  }
  // Not owned: points to the records of the sheet, which must outlive the page.
  Records* m_records;
};

// Owns both the records and the pages that point to them. The pages are handed to AddPage as plain
// pointers, so they must live as long as the sheet uses them.
class CRecordSheet : public CVuPropertySheet {
 public:
  explicit CRecordSheet(int buttons, bool titled = false) : CVuPropertySheet("Framework sheet") {
    for (int i = 0; i < 3; ++i) {
      // Relies on the three page templates having consecutive ids from IDD_PAGE_A.
      pages[i].reset(new CRecordPage(IDD_PAGE_A + i, i, &records, titled));
      AddPage(pages[i].get());
    }
    for (int i = 0; i < buttons; ++i) {
      std::string text = "Extra " + std::to_string(i);
      // The result of each call is kept because buttons beyond the fifth are refused.
      added.push_back(AddButton(text.c_str()));
    }
  }
  int OnExtraButton(int index) override {
    lastExtraResult = CVuPropertySheet::OnExtraButton(index);
    return lastExtraResult;
  }
  // Declared before the pages, so it is destroyed after them and their pointers stay valid to the
  // end.
  Records records;
  std::unique_ptr<CRecordPage> pages[3];
  std::vector<BOOL> added;
  int lastExtraResult = -1;
};

HWND WaitForSheet() { return ui::WaitForWindow("#32770", "Framework sheet"); }
}  // namespace

TEST(SheetLayout, ExtraButtonsStandLeftOfTheWidenedOkAndCancel) {
  // Widths grow by a quarter, 50 to 62 (62.5 cut), and the gap stays 260 - 250 = 10. Cancel keeps
  // its right edge: 310 - 62 = 248. OK then ends at 238 and starts at 176, and the extra buttons
  // continue leftwards from there, ending at 166 and 94.
  auto l = CVuPropertySheet::LayoutButtons(CRect(200, 5, 250, 30), CRect(260, 5, 310, 30), 2);
  EXPECT_EQ(CRect(248, 5, 310, 30), l.cancel);
  EXPECT_EQ(CRect(176, 5, 238, 30), l.ok);
  EXPECT_EQ(CRect(104, 5, 166, 30), l.extra[0]);
  EXPECT_EQ(CRect(32, 5, 94, 30), l.extra[1]);
  // Without extra buttons OK and Cancel take the same places, so the extras never move them.
  auto none = CVuPropertySheet::LayoutButtons(CRect(200, 5, 250, 30), CRect(260, 5, 310, 30), 0);
  EXPECT_EQ(CRect(176, 5, 238, 30), none.ok);
  EXPECT_EQ(CRect(248, 5, 310, 30), none.cancel);
}

TEST(SheetLayout, LiveSheetWidensOkAndCancelAndShowsAtMostFiveButtons) {
  // No buttons at all, and one more than the five a sheet takes.
  for (int buttons : {0, 6}) {
    SCOPED_TRACE(buttons);
    CRecordSheet sheet(buttons);
    RECT ok{}, cancel{};
    std::vector<RECT> extra;
    std::vector<std::string> texts;
    bool applyOrHelp = true, sixth = true;
    ui::Script script([&] {
      HWND s = WaitForSheet();
      ui::Snapshot(s, "framework-sheet-" + std::to_string(buttons));
      ok = ui::RectInParent(ui::Control(s, IDOK));
      cancel = ui::RectInParent(ui::Control(s, IDCANCEL));
      // Extra buttons have the ids 100 to 104 in the order they were added. The loop stops at
      // five, so a sixth is looked for separately as 105.
      for (int i = 0; i < 5 && ui::HasControl(s, 100 + i); ++i) {
        extra.push_back(ui::RectInParent(ui::Control(s, 100 + i)));
        texts.push_back(ui::GetText(ui::Control(s, 100 + i)));
      }
      sixth = ui::HasControl(s, 105);
      // A control that exists but is hidden counts as absent.
      applyOrHelp = (ui::HasControl(s, 0x3021) && ui::IsVisible(ui::Control(s, 0x3021))) ||
                    (ui::HasControl(s, IDHELP) && ui::IsVisible(ui::Control(s, IDHELP)));
      ui::PressSheetButton(s, PSBTN_CANCEL);
    });
    sheet.DoModal();
    ASSERT_TRUE(script.Join()) << script.Error();
    const int okWidth = ok.right - ok.left;
    // Wine lays out OK and Cancel equally wide; both grew by a quarter of that width.
    EXPECT_EQ(okWidth, cancel.right - cancel.left);
    EXPECT_FALSE(applyOrHelp);
    EXPECT_FALSE(sixth);
    if (buttons == 6) {
      EXPECT_EQ((std::vector<BOOL>{1, 1, 1, 1, 1, 0}), sheet.added);
      ASSERT_EQ(5u, extra.size());
      const int gap = cancel.left - ok.right;
      int right = ok.left;
      // Walks leftwards from OK: each button must end one gap before the left edge of its
      // neighbour, with the width and height of OK.
      for (size_t i = 0; i < extra.size(); ++i) {
        EXPECT_EQ(right - gap, extra[i].right);
        EXPECT_EQ(okWidth, extra[i].right - extra[i].left);
        EXPECT_EQ(ok.top, extra[i].top);
        EXPECT_EQ(ok.bottom, extra[i].bottom);
        EXPECT_EQ("Extra " + std::to_string(i), texts[i]);
        right = extra[i].left;
      }
    } else {
      EXPECT_TRUE(extra.empty());
    }
  }
}

TEST(SheetButtons, ExtraButtonReachesOnlyThePagesThatHaveAWindow) {
  CRecordSheet sheet(2, true);
  std::vector<std::string> titles;
  ui::Script script([&] {
    HWND s = WaitForSheet();
    titles = ui::TabTitles(s);
    ui::SetText(ui::Control(s, IDC_PAGE_VALUE), "55");
    ui::Click(ui::Control(s, 101));  // Save: the open page stores its value
    // 66 is never saved, so the Show button replaces it with the stored 55.
    ui::SetText(ui::Control(s, IDC_PAGE_VALUE), "66");
    ui::Click(ui::Control(s, 100));  // Show: the page shows the records again
    ui::PressSheetButton(s, PSBTN_CANCEL);
  });
  INT_PTR result = sheet.DoModal();
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_EQ((std::vector<std::string>{Tr("Serial port 1 parameter setting", "串口1参数设置"),
                                      Tr("Serial port 2 parameter setting", "串口2参数设置"),
                                      Tr("Serial port 3 parameter setting", "串口3参数设置")}),
            titles);
  EXPECT_EQ(55, sheet.records.values[0]);
  EXPECT_EQ(1, sheet.pages[0]->m_saves);
  // Once when the page opened and once for the Show button.
  EXPECT_EQ(2, sheet.pages[0]->m_shows);
  // The other pages were never selected, so they have no window and the buttons pass them by.
  EXPECT_EQ(0, sheet.pages[1]->m_saves + sheet.pages[1]->m_shows);
  EXPECT_EQ(0, sheet.pages[2]->m_saves + sheet.pages[2]->m_shows);
  EXPECT_EQ(3, sheet.lastExtraResult);
  EXPECT_EQ(0u, sheet.pages[0]->m_psp.dwFlags & PSP_HASHELP);
  EXPECT_EQ(static_cast<DWORD>(PSH_NOAPPLYNOW | PSH_USECALLBACK), sheet.m_psh.dwFlags & (PSH_NOAPPLYNOW | PSH_USECALLBACK));
  EXPECT_EQ(0u, sheet.m_psh.dwFlags & PSH_HASHELP);
}

TEST(SheetButtons, PageFailingOnOkKeepsTheSheetOpenAndTheRecordsUnchanged) {
  CRecordSheet sheet(2);
  std::string prompt;
  int active = -1;
  ui::Script script([&] {
    HWND s = WaitForSheet();
    ui::SelectPage(s, 1);
    // One above the maximum of 100.
    ui::SetText(ui::Control(s, IDC_PAGE_VALUE), "101");
    ui::PressSheetButton(s, PSBTN_OK);
    ui::MessageBoxInfo box = ui::WaitForMessageBox();
    prompt = box.text;
    ui::AnswerMessageBox(box, IDOK);
    active = ui::ActivePageIndex(s);
    ui::PressSheetButton(s, PSBTN_CANCEL);
  });
  INT_PTR result = sheet.DoModal();
  ASSERT_TRUE(script.Join()) << script.Error();
  EXPECT_EQ(Tr("Enter an integer between 0 and 100.", "请输入一个介于 0 和 100 之间的整数。"), prompt);
  EXPECT_EQ(1, active);
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_EQ(10, sheet.records.values[0]);
  EXPECT_EQ(20, sheet.records.values[1]);
  // m_saves counts even failed attempts, so 0 means that SaveRecords was not called at all. The
  // active page's check stops OK before any page saves, including page 0, whose value is valid.
  EXPECT_EQ(0, sheet.pages[0]->m_saves + sheet.pages[1]->m_saves);
}
