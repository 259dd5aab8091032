// Joining PDF documents into one, page after page: the booklet's pieces
// are drawn as documents of their own (each on its own thread) and joined
// here in their order, so the one document comes out the same however many
// threads drew it. The documents are read and the whole written with qpdf.
#pragma once

#include <memory>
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
  ~PdfJoiner();
  PdfJoiner(const PdfJoiner&) = delete;
  PdfJoiner& operator=(const PdfJoiner&) = delete;

  // Adds the pages of `document` after those added before, with the links
  // of `links` that lie on its pages (their pages counted over the whole
  // document); the document's bytes are copied, so they need not outlive
  // the call. False with the reason in complaint() when the document
  // cannot be read whole (nothing more is joined then).
  bool add(std::string_view document, const std::vector<PdfLink>& links = {});

  // Ends the document and hands all its bytes to the sink: its pages, the
  // links, the outline of `bookmarks`, the information of the first
  // document added (its title, creator and date). False as add() is, or
  // when nothing was added, a link or bookmark leads to no page, or the
  // sink refused bytes.
  bool finish(const std::vector<PdfBookmark>& bookmarks = {});

  const std::string& complaint() const { return complaint_; }
  int pageCount() const { return pages_; }

 private:
  bool fail(std::string reason);

  struct Joined;  // the joined document as qpdf holds it
  ByteSink sink_;
  std::unique_ptr<Joined> joined_;
  std::string complaint_;
  int pages_ = 0;
  bool failed_ = false;
};

}  // namespace render
