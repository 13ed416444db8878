// A sheet of a plug-in of the lineage that holds its pages as members and adds them in tab
// order: `Base` is the lineage's sheet, `Pages` the plug-in's page classes, each built with its
// own dialog. A plug-in's sheet class derives from it and hands its caption and settings on.
#pragma once
#include <tuple>
#include <utility>

namespace older {

template <class Base, class... Pages>
class CSheetWithPages : public Base {
 public:
  template <class... BaseArgs>
  explicit CSheetWithPages(BaseArgs&&... args) : Base(std::forward<BaseArgs>(args)...) {
    std::apply([this](auto&... page) { (this->AddPage(&page), ...); }, m_pages);
  }

 private:
  std::tuple<Pages...> m_pages;
};

}  // namespace older
