// The booklet drawn in pieces by several threads, each piece a PDF document
// of its own, and the pieces joined in their order.
#include "render/module/sheet_booklet.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "render/module/cairo_output.h"
#include "render/module/document_catalogs.h"
#include "render/module/page_fonts.h"
#include "render/module/pdf_join.h"
#include "render/module/sheet_pdf.h"

namespace render {

namespace {

// The booklet is drawn in pieces of this many sheets, each a document of
// its own, on `jobs` threads, and the pieces are joined in their order: the
// same document whatever the number of threads. A piece's fonts are
// embedded in it, so fewer, longer pieces make a smaller file.
constexpr std::size_t sheetsPerPiece = 32;

// One piece: the contents pages or a run of sheets, and once drawn its
// document.
struct Piece {
  std::vector<YearSheet> sheets;
  std::vector<ContentsEntry> entries;  // the contents, for the contents' piece
  std::string contentsTitle, about;
  SheetWords words;            // of the contents
  std::vector<PdfLink> links;  // of the contents' lines, once drawn
  int firstPage = 1;
  bool contents = false;
  std::string pdf;
  bool drawn = false, ok = false;
};

// The threads that draw for `jobs`: no more than the machine has cores,
// since each holds its own fonts (some megabytes) and more keep nothing
// busier; the document does not depend on their number.
int drawingThreads(int jobs) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(jobs, 1, cores);
}

// Pango and cairo are used from several threads as Pango documents it:
// each drawing thread has a font map of its own (drawingFontMap, which
// every layout of the drawing takes), its own surfaces and cairo contexts,
// and shares no font, layout or font options with another thread.
class PdfBooklet : public SheetBooklet {
 public:
  PdfBooklet(ByteSink sink, Paper paper, std::string_view title, std::string_view madeOn, int jobs)
      : joiner_(std::move(sink)),
        paper_(paperSize(paper)),
        kind_(paper),
        title_(title),
        madeOn_(madeOn),
        jobs_(drawingThreads(jobs)) {
    // Fontconfig reads its configuration once, here, before any thread.
    readAllInstalledFonts();
  }
  ~PdfBooklet() override { stop(); }
  PdfBooklet(const PdfBooklet&) = delete;
  PdfBooklet& operator=(const PdfBooklet&) = delete;

  void addContents(std::string_view title, std::string_view about,
                   const std::vector<ContentsEntry>& entries, const SheetWords& words) override {
    const int pages = contentsPageCount(entries.size(), kind_);
    for (const ContentsEntry& e : entries) names_.push_back(e.title);
    if (pages == 0) return;
    bookmarks_.push_back({words.contents, page_, paper_.height});
    auto piece = std::make_unique<Piece>();
    piece->contents = true;
    piece->contentsTitle = title;
    piece->about = about;
    piece->words = words;
    piece->entries = entries;
    piece->firstPage = page_ + 1;
    page_ += pages;
    submit(std::move(piece));
  }

  void addSheet(const YearSheet& sheet) override {
    if (!open_) {
      open_ = std::make_unique<Piece>();
      open_->firstPage = page_ + 1;
    }
    const std::size_t index = sheets_++;
    bookmarks_.push_back(
        {index < names_.size() ? names_[index] : sheet.title, page_, paper_.height});
    open_->sheets.push_back(sheet);
    ++page_;
    if (open_->sheets.size() == sheetsPerPiece) submit(std::move(open_));
  }

  platform::Status finish() override {
    if (open_) submit(std::move(open_));
    writeDrawn(0);
    stop();
    if (!fault_.empty()) return platform::Status::failure(fault_);
    if (!joiner_.finish(bookmarks_)) return platform::Status::failure(joinerFault());
    return platform::Status::success();
  }

 private:
  // Hands the piece to the drawing threads, and writes the pieces drawn
  // so far; waits while too many are drawn and not yet written, so that
  // the memory does not grow with the booklet.
  void submit(std::unique_ptr<Piece> piece) {
    {
      std::lock_guard lock(m_);
      queue_.push_back(std::move(piece));
      if (threads_.empty())
        for (int t = 0; t < jobs_; ++t) threads_.emplace_back([this] { drawPieces(); });
    }
    changed_.notify_all();
    writeDrawn(static_cast<std::size_t>(jobs_) * 2);
  }

  // Writes the drawn pieces at the head of the queue, in order, until at
  // most `keep` are left.
  void writeDrawn(std::size_t keep) {
    for (;;) {
      std::unique_ptr<Piece> piece;
      {
        std::unique_lock lock(m_);
        if (queue_.empty()) return;
        if (queue_.size() > keep)
          changed_.wait(lock, [&] { return queue_.front()->drawn; });
        else if (!queue_.front()->drawn)
          return;
        piece = std::move(queue_.front());
        queue_.pop_front();
        ++popped_;
      }
      changed_.notify_all();
      if (!fault_.empty()) continue;
      if (!piece->ok)
        fault_ = "the document could not be made: " + piece->pdf;
      else if (!joiner_.add(piece->pdf, piece->links))
        fault_ = joinerFault();
    }
  }

  std::string joinerFault() const {
    return joiner_.complaint() == "the document's bytes could not be kept"
               ? "the document could not be made: write error"
               : "the document could not be made: " + joiner_.complaint();
  }

  void drawPieces() {
    for (;;) {
      Piece* piece = nullptr;
      {
        std::unique_lock lock(m_);
        changed_.wait(lock, [&] { return stopping_ || taken_ < popped_ + queue_.size(); });
        if (taken_ >= popped_ + queue_.size()) break;
        piece = queue_[taken_ - popped_].get();
        ++taken_;
      }
      draw(*piece);
      {
        std::lock_guard lock(m_);
        piece->drawn = true;
      }
      changed_.notify_all();
    }
  }

  void draw(Piece& piece) const {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &piece.pdf,
                                                                   paper_.width, paper_.height);
    describeDocument(surface, title_, madeOn_);
    cairo_t* cr = cairo_create(surface);
    if (piece.contents) {
      const int pages = contentsPageCount(piece.entries.size(), kind_);
      const auto perPage = static_cast<std::size_t>(contentsEntriesPerPage(kind_));
      for (int p = 0; p < pages; ++p) {
        drawContentsPage(cr, paper_, piece.contentsTitle, piece.about, piece.words, piece.entries,
                         static_cast<std::size_t>(p) * perPage, perPage, piece.firstPage + pages,
                         piece.firstPage + p, piece.links);
        cairo_show_page(cr);
      }
    }
    int page = piece.firstPage;
    for (const YearSheet& sheet : piece.sheets) {
      drawSheetPage(cr, sheet, paper_, page++);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    piece.ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (!piece.ok) piece.pdf = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    piece.sheets.clear();
    piece.sheets.shrink_to_fit();
  }

  void stop() {
    {
      std::lock_guard lock(m_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  PdfJoiner joiner_;
  PaperSize paper_;
  Paper kind_;
  std::string title_, madeOn_;
  int jobs_;
  int page_ = 0;
  std::unique_ptr<Piece> open_;  // the sheets not yet handed to the threads
  std::size_t sheets_ = 0;
  std::vector<std::string> names_;  // the bookmarks of the sheets, in their order
  std::vector<PdfBookmark> bookmarks_;
  std::string fault_;

  std::mutex m_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Piece>> queue_;  // handed over, not yet written
  std::size_t taken_ = 0;                     // pieces the threads have taken, of all
  std::size_t popped_ = 0;                    // pieces written and taken off the queue
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

const BookletFormats booklet{sheetBooklet, documentLanguage};

}  // namespace

std::unique_ptr<SheetBooklet> sheetBooklet(ByteSink sink, Paper paper, std::string_view title,
                                           std::string_view madeOn, int jobs) {
  return std::make_unique<PdfBooklet>(std::move(sink), paper, title, madeOn, jobs);
}

const BookletFormats& linkedBooklet() { return booklet; }

}  // namespace render
