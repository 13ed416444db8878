/*
 * Assembles the batch sheets: the base constructor adds the network page, then the derived
 * constructor adds one port page per port of the model, full or reduced by its template argument.
 * This order keeps the network page first.
 */
#include "batch/BatchSheet.h"

#include "profile/ModelProfile.h"

IMPLEMENT_DYNAMIC(CBatchSheet, CVuPropertySheet)
IMPLEMENT_DYNAMIC(CPropBatch1, CBatchSheet)
IMPLEMENT_DYNAMIC(CPropBatch2, CBatchSheet)

namespace {
template <typename Page>
std::vector<std::unique_ptr<CVuPropertyPage>> PortPages() {
  std::vector<std::unique_ptr<CVuPropertyPage>> pages;
  for (int p = 0; p < zenta::ThisModel().PortCount; ++p) pages.push_back(std::make_unique<Page>(p));
  return pages;
}

// The returned CString is a temporary of the delegating call and lives until the target
// constructor has finished, so the caption pointer stays valid throughout.
CString LoadCaption(UINT id) {
  CString caption;
  caption.LoadString(id);
  return caption;
}
}  // namespace

CBatchSheet::CBatchSheet(const char* caption, CWnd* parent, UINT selectPage)
    : CVuPropertySheet(caption, parent, selectPage) {
  AddPage(&m_netPage);
}

CBatchSheet::~CBatchSheet() = default;

void CBatchSheet::AddPortPages(std::vector<std::unique_ptr<CVuPropertyPage>> pages) {
  for (auto& page : pages) {
    // The sheet gets the raw pointer before the move empties `page`; the move hands over ownership
    // without relocating the page object, so that pointer remains good.
    AddPage(page.get());
    m_portPages.push_back(std::move(page));
  }
}

CPropBatch1::CPropBatch1(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropBatch1(LoadCaption(captionId), parent, selectPage) {}

CPropBatch1::CPropBatch1(const char* caption, CWnd* parent, UINT selectPage) : CBatchSheet(caption, parent, selectPage) {
  AddPortPages(PortPages<CBatchCOM1>());
}

CPropBatch2::CPropBatch2(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropBatch2(LoadCaption(captionId), parent, selectPage) {}

CPropBatch2::CPropBatch2(const char* caption, CWnd* parent, UINT selectPage) : CBatchSheet(caption, parent, selectPage) {
  AddPortPages(PortPages<CBatchCOM2>());
}
