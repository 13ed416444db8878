// The binding rows every port page walks, against the dialog templates of every model of the
// lineage this program is linked with: each row's control is on the template the page is made
// from, of the class its exchange needs, no control is bound twice, and the page's buttons are
// push buttons of that template. The pages come from ThisLineage() as the sheets get them.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dialog_probe.h"
#include "model_under_test.h"
#include "pages/LineageKit.h"
#include "pages/SerialPortPage.h"

namespace {

using zenta::Exchange;

// The window class a row's control must have ("" for a row without a control).
std::wstring ClassFor(Exchange exchange) {
  switch (exchange) {
    case Exchange::ItemText:
    case Exchange::Selection:
    case Exchange::SerialMode:
    case Exchange::GprsWorkMode: return L"combobox";
    case Exchange::Integer:
    case Exchange::Text: return L"edit";
    case Exchange::UseTick: return L"button";
    case Exchange::Fixed: break;
  }
  return L"";
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
  return text;
}

bool IsCheckBox(DWORD style) {
  const DWORD type = style & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

bool IsPushButton(DWORD style) {
  const DWORD type = style & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

struct Sheet {
  zenta::SheetKind kind;
  const char* name;
};
const Sheet kSheets[] = {{zenta::SheetKind::Setting1, "Setting1"},
                         {zenta::SheetKind::Setting2, "Setting2"},
                         {zenta::SheetKind::Batch1, "BatchSetting1"},
                         {zenta::SheetKind::Batch2, "BatchSetting2"}};

// What is wrong with `page`'s rows and buttons on its template in `module` (empty: nothing).
std::vector<std::string> ProblemsOf(HMODULE module, const CSerialPortPage& page) {
  std::vector<std::string> problems;
  const int templateId = static_cast<int>(reinterpret_cast<UINT_PTR>(page.m_psp.pszTemplate));
  resource_probe::DialogSpec pageTemplate;
  pageTemplate.id = templateId;
  pageTemplate.page = true;
  resource_probe::LiveDialog dialog(module, pageTemplate);
  if (!dialog.dialog()) return {"template " + std::to_string(templateId) + " cannot be created"};
  std::vector<resource_probe::Child> children = resource_probe::Children(dialog.dialog());
  auto find = [&](int id) -> const resource_probe::Child* {
    for (const auto& c : children)
      if (c.id == id) return &c;
    return nullptr;
  };
  const std::string on = "template " + std::to_string(templateId) + ": ";
  const zenta::PortTable rows = page.Rows();
  std::set<int> bound;
  for (int i = 0; i < rows.count; ++i) {
    const zenta::PortBinding& row = rows.rows[i];
    const int id = page.Dialog() == zenta::PortDialog::Settings ? row.settingsControl : row.batchControl;
    const std::string what = on + "row " + std::to_string(i) + " (control " + std::to_string(id) + ")";
    if (row.exchange == Exchange::Fixed) {
      if (row.settingsControl || row.batchControl) problems.push_back(what + ": a fixed row names a control");
      continue;
    }
    if (!id) continue;  // the row is not on this dialog
    if (!bound.insert(id).second) problems.push_back(what + ": bound by two rows");
    const resource_probe::Child* control = find(id);
    if (!control) {
      problems.push_back(what + ": not on the template");
      continue;
    }
    if (Lower(control->cls) != ClassFor(row.exchange))
      problems.push_back(what + ": is a " + resource_probe::Utf8(control->cls));
    else if (row.exchange == Exchange::UseTick && !IsCheckBox(control->style))
      problems.push_back(what + ": is no check box");
  }
  const zenta::PortPageButtons buttons = page.Buttons();
  for (int id : {buttons.localIp, buttons.advanced}) {
    const resource_probe::Child* button = find(id);
    if (!button || Lower(button->cls) != L"button" || !IsPushButton(button->style))
      problems.push_back(on + "button " + std::to_string(id) + " is no push button of the template");
  }
  return problems;
}

TEST(BindingRows, EveryRowNamesAControlOfItsTemplateOfTheRightClass) {
  const std::vector<const zenta::ModelProfile*> models = plugintest::ModelsOf(zenta::Lineage::ZENTA_TEST_LINEAGE);
  ASSERT_FALSE(models.empty());
  for (const zenta::ModelProfile* model : models) {
    SCOPED_TRACE(model->Name);
    plugintest::SetModelUnderTest(*model);
    const std::string dll = std::string(model->Name) + ".dll";
    HMODULE module = LoadLibraryExA(dll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << dll;
    for (const Sheet& sheet : kSheets) {
      SCOPED_TRACE(sheet.name);
      std::unique_ptr<CRecordPage> page = zenta::ThisLineage().PortPage(sheet.kind, 0);
      auto* portPage = dynamic_cast<CSerialPortPage*>(page.get());
      ASSERT_NE(portPage, nullptr) << "the port page walks no binding rows";
      ASSERT_GT(portPage->Rows().count, 0);
      const std::vector<std::string> problems = ProblemsOf(module, *portPage);
      EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    }
    FreeLibrary(module);
  }
}

}  // namespace
