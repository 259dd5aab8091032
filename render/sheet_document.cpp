// The paper sizes and the length of a booklet's contents.
#include "render/sheet_document.h"

#include <algorithm>

namespace render {

namespace {

constexpr PaperSize a4{595.2756, 841.8898};
constexpr PaperSize letter{612, 792};

}  // namespace

PaperSize paperSize(Paper paper) { return paper == Paper::letter ? letter : a4; }

int contentsEntriesPerPage(Paper paper) {
  const double lines =
      paperSize(paper).height - 2 * sheetMargin - contentsTitleHeight - contentsFooterHeight;
  return std::max(1, static_cast<int>(lines / contentsPitch));
}

int contentsPageCount(std::size_t entries, Paper paper) {
  const auto perPage = static_cast<std::size_t>(contentsEntriesPerPage(paper));
  return static_cast<int>((entries + perPage - 1) / perPage);
}

}  // namespace render
