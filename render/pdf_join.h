// Joining PDF documents into one, page after page: the booklet's pieces
// are drawn as documents of their own (each on its own thread) and joined
// here in their order, so the one document comes out the same however many
// threads drew it. Reads documents with a classic cross-reference table
// and no object streams, as cairo writes them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "render/sheet_document.h"

namespace render {

// A link on a page of the joined document to the top of another page:
// pages counted from 0 over the whole document, the rectangle in the
// page's PDF units (from its bottom left corner).
struct PdfLink {
  int page = 0;
  double left = 0, bottom = 0, right = 0, top = 0;
  int target = 0;
  double targetTop = 0;  // the height on the target page the view opens at
};

// A bookmark of the document's outline (one level), leading to the top of
// a page; the title in UTF-8.
struct PdfBookmark {
  std::string title;
  int page = 0;
  double top = 0;
};

class PdfJoiner {
 public:
  explicit PdfJoiner(ByteSink sink);

  // Adds the pages of `document` after those added before, handing its
  // objects to the sink, with the links of `links` that lie on its pages
  // (their pages counted over the whole document); false with the reason
  // in complaint() when the document cannot be read or the sink refused
  // bytes (nothing more is written then).
  bool add(std::string_view document, const std::vector<PdfLink>& links = {});

  // Ends the document: its page tree, the links' targets, the outline of
  // `bookmarks`, the information of the first document added (its title,
  // creator and date), the catalog and the cross-reference table. False as
  // add() is, or when nothing was added or a link or bookmark leads to no page.
  bool finish(const std::vector<PdfBookmark>& bookmarks = {});

  const std::string& complaint() const { return complaint_; }
  int pageCount() const { return static_cast<int>(kids_.size()); }

 private:
  bool write(std::string_view bytes);
  bool fail(std::string reason);

  ByteSink sink_;
  std::size_t written_ = 0;
  std::vector<std::size_t> offsets_;  // by object number; 0 and 1 are reserved
  std::vector<int> kids_;             // the pages, by their number here
  // The links' objects, numbered when their pages were written.
  std::vector<std::pair<int, PdfLink>> links_;
  std::string info_;  // the first document's information, renumbered
  std::string complaint_;
  bool failed_ = false;
};

}  // namespace render
