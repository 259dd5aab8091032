// Joining PDF documents with qpdf: each document is read from memory and
// its pages copied into one document, with everything they use (their
// streams as they are, not decoded); the outline and the links are made
// for the whole, and the whole is written in one pass, its identifier
// taken from its contents so that the same pages give the same bytes.
#include "render/module/pdf_join.h"

// qpdf's handles as standard shared pointers only, without its old holder.
#define POINTERHOLDER_TRANSITION 4
#include <charconv>
#include <exception>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace render {

struct PdfJoiner::Joined {
  // The pieces' bytes, which the joined streams are read from when written.
  std::vector<std::unique_ptr<const std::string>> pieces;
  QPDF pdf;
  std::vector<PdfLink> links;  // on the pages joined, for the end
  std::string version = "1.4";
  int extension = 0;
  bool hasInfo = false;
  Joined() {
    pdf.setSuppressWarnings(true);
    pdf.emptyPDF();
  }
};

namespace {

// A number as PDF writes it, whatever the process's locale.
QPDFObjectHandle number(double value) {
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  return QPDFObjectHandle::newReal(error == std::errc() ? std::string(text, end) : "0");
}

// The view of a page that opens at `top` (in the page's units).
QPDFObjectHandle destination(const QPDFObjectHandle& page, double top) {
  return QPDFObjectHandle::newArray({page, QPDFObjectHandle::newName("/XYZ"),
                                     QPDFObjectHandle::newInteger(0), number(top),
                                     QPDFObjectHandle::newInteger(0)});
}

// A whole document ends with its end-of-file marker; what is cut short
// before it is not read, even where the rest would pass for a document.
bool endsWhole(std::string_view pdf) {
  const std::size_t end = pdf.find_last_not_of(" \r\n\t\f");
  return end != std::string_view::npos && end >= 4 && pdf.substr(end - 4, 5) == "%%EOF";
}

// Hands the written document to the sink in pieces of some kilobytes.
// After a refusal the rest is dropped: qpdf hands over its last bytes from
// destructors, where nothing may be thrown.
class SinkPipeline final : public Pipeline {
 public:
  explicit SinkPipeline(const ByteSink& sink) : Pipeline("joined document", nullptr), sink_(sink) {}
  void write(unsigned char const* data, size_t length) override {
    if (refused_) return;
    bytes_.append(reinterpret_cast<const char*>(data), length);
    if (bytes_.size() >= 1 << 16) pass();
  }
  void finish() override { pass(); }
  bool refused() const { return refused_; }

 private:
  void pass() {
    if (bytes_.empty() || refused_) return;
    refused_ = !sink_(bytes_);
    bytes_.clear();
  }

  const ByteSink& sink_;
  std::string bytes_;
  bool refused_ = false;
};

}  // namespace

PdfJoiner::PdfJoiner(ByteSink sink) : sink_(std::move(sink)), joined_(std::make_unique<Joined>()) {}

PdfJoiner::~PdfJoiner() = default;

bool PdfJoiner::fail(std::string reason) {
  if (!failed_) complaint_ = std::move(reason);
  failed_ = true;
  return false;
}

bool PdfJoiner::add(std::string_view document, const std::vector<PdfLink>& links) {
  if (failed_) return false;
  const char* const unread = "a piece of the document could not be read";
  if (!endsWhole(document)) return fail(unread);
  try {
    Joined& joined = *joined_;
    const std::string& bytes =
        *joined.pieces.emplace_back(std::make_unique<const std::string>(document));
    QPDF piece;
    piece.setSuppressWarnings(true);
    piece.setAttemptRecovery(false);
    piece.processMemoryFile("piece", bytes.data(), bytes.size());
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(piece).getAllPages();
    if (pages.empty()) return fail("a piece of the document has no pages");
    if (!joined.hasInfo) {
      joined.hasInfo = true;
      joined.version = piece.getPDFVersion();
      joined.extension = piece.getExtensionLevel();
      QPDFObjectHandle info = piece.getTrailer().getKey("/Info");
      if (info.isIndirect() && info.isDictionary())
        joined.pdf.getTrailer().replaceKey("/Info", joined.pdf.copyForeignObject(info));
    }
    QPDFPageDocumentHelper into(joined.pdf);
    for (const QPDFPageObjectHelper& page : pages) into.addPage(page, false);
    // A piece damaged inside is refused: where qpdf would have to guess
    // (an object not where the table says, a stream's length that does not
    // hold) it stops with an exception, or reads on with a warning.
    if (piece.anyWarnings() || joined.pdf.anyWarnings())
      return fail(std::string(unread) + ": " +
                  (piece.anyWarnings() ? piece : joined.pdf).getWarnings().front().what());
    pages_ += static_cast<int>(pages.size());
    for (const PdfLink& link : links)
      if (link.page >= pages_ - static_cast<int>(pages.size()) && link.page < pages_)
        joined.links.push_back(link);
  } catch (const std::exception& e) {
    return fail(std::string(unread) + ": " + e.what());
  }
  return true;
}

bool PdfJoiner::finish(const std::vector<PdfBookmark>& bookmarks) {
  if (failed_) return false;
  Joined& joined = *joined_;
  const std::vector<QPDFObjectHandle>& pages = joined.pdf.getAllPages();
  if (pages.empty()) return fail("the document has no pages");
  auto onPage = [&](int page) { return page >= 0 && page < static_cast<int>(pages.size()); };
  for (const PdfLink& link : joined.links)
    if (!onPage(link.target)) return fail("a link leads to no page");
  for (const PdfBookmark& b : bookmarks)
    if (!onPage(b.page)) return fail("a bookmark leads to no page");
  auto pageAt = [&](int page) { return pages[static_cast<std::size_t>(page)]; };
  try {
    QPDF& pdf = joined.pdf;
    for (const PdfLink& link : joined.links) {
      QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
      annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
      annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
      annotation.replaceKey("/Rect",
                            QPDFObjectHandle::newArray({number(link.left), number(link.bottom),
                                                        number(link.right), number(link.top)}));
      annotation.replaceKey("/Border",
                            QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(0),
                                                        QPDFObjectHandle::newInteger(0),
                                                        QPDFObjectHandle::newInteger(0)}));
      annotation.replaceKey("/Dest", destination(pageAt(link.target), link.targetTop));
      QPDFObjectHandle page = pageAt(link.page);
      if (!page.getKey("/Annots").isArray())
        page.replaceKey("/Annots", QPDFObjectHandle::newArray());
      page.getKey("/Annots").appendItem(pdf.makeIndirectObject(annotation));
    }
    QPDFObjectHandle catalog = pdf.getRoot();
    if (!bookmarks.empty()) {
      QPDFObjectHandle outline = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      outline.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
      std::vector<QPDFObjectHandle> items;
      for (const PdfBookmark& b : bookmarks) {
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(b.title));
        item.replaceKey("/Parent", outline);
        item.replaceKey("/Dest", destination(pageAt(b.page), b.top));
        if (!items.empty()) {
          item.replaceKey("/Prev", items.back());
          items.back().replaceKey("/Next", item);
        }
        items.push_back(item);
      }
      outline.replaceKey("/First", items.front());
      outline.replaceKey("/Last", items.back());
      outline.replaceKey("/Count",
                         QPDFObjectHandle::newInteger(static_cast<long long>(items.size())));
      catalog.replaceKey("/Outlines", outline);
      catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
    }
    SinkPipeline out(sink_);
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&out);
    writer.setMinimumPDFVersion(joined.version, joined.extension);
    // The streams as the pieces have them: neither decoded nor compressed again.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.setDeterministicID(true);
    writer.write();
    out.finish();
    if (out.refused()) return fail("the document's bytes could not be kept");
  } catch (const std::exception& e) {
    return fail(std::string("the document could not be written: ") + e.what());
  }
  joined_.reset();
  return true;
}

}  // namespace render
