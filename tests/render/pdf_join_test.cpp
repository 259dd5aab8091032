// Joining PDF documents: the pages of each in the order given, every
// object where the cross-reference table says, the first document's
// information kept, and a document that cannot be read refused, whether
// cut short at any length or damaged inside.
#include "render/module/pdf_join.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/module/cairo_output.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"
#include "tests/render/sheet_reading.h"

namespace {

// A document of `pages` pages, each with the words "NAME page N" on it.
std::string document(const std::string& name, int pages, const std::string& title) {
  std::string pdf;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(render::appendToString, &pdf, 300, 200);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_t* cr = cairo_create(surface);
  for (int p = 1; p <= pages; ++p) {
    render::Layout text = render::newLayout(cr, "DejaVu Sans", 12);
    const std::string words = name + " page " + std::to_string(p);
    pango_layout_set_text(text.get(), words.data(), static_cast<int>(words.size()));
    cairo_move_to(cr, 20, 20);
    pango_cairo_show_layout(cr, text.get());
    cairo_rectangle(cr, 10, 100, 50 * p, 20);
    cairo_fill(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return pdf;
}

// Every object the cross-reference table names starts where it says.
std::string tableFault(const std::string& pdf) {
  const std::size_t start = pdf.rfind("startxref\n");
  if (start == std::string::npos) return "no startxref";
  const std::size_t xref = std::stoul(pdf.substr(start + 10));
  if (pdf.compare(xref, 5, "xref\n") != 0) return "startxref points off the table";
  std::size_t at = pdf.find('\n', xref + 5) + 1;
  const std::size_t count = std::stoul(pdf.substr(pdf.find(' ', xref + 5) + 1));
  for (std::size_t n = 0; n < count; ++n, at += 20) {
    if (pdf[at + 17] != 'n') continue;
    const std::size_t offset = std::stoul(pdf.substr(at, 10));
    const std::string head = std::to_string(n) + " 0 obj";
    if (pdf.compare(offset, head.size(), head) != 0) return "object " + std::to_string(n);
  }
  return "";
}

TEST(PdfJoiner, ThePagesOfEachDocumentInTheOrderGiven) {
  std::string joined;
  render::PdfJoiner joiner([&](std::string_view bytes) {
    joined += bytes;
    return true;
  });
  // A title with what looks like a reference and a stream, in a string.
  const std::string title = "towns (1 0 R) stream endobj";
  ASSERT_TRUE(joiner.add(document("first", 2, title)));
  ASSERT_TRUE(joiner.add(document("second", 1, "another title")));
  ASSERT_TRUE(joiner.add(document("third", 3, "a third")));
  ASSERT_TRUE(joiner.finish()) << joiner.complaint();
  EXPECT_EQ(joiner.pageCount(), 6);
  EXPECT_EQ(tableFault(joined), "");
  const std::vector<sheet_test::Page> pages = sheet_test::pdfWords(joined);
  const char* const want[] = {"first page 1", "first page 2", "second page 1",
                              "third page 1", "third page 2", "third page 3"};
  ASSERT_EQ(pages.size(), std::size(want));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::string text;
    for (const sheet_test::Word& w : pages[p].words) text += (text.empty() ? "" : " ") + w.text;
    EXPECT_EQ(text, want[p]);
  }
  platform_test::TempFolder folder;
  platform_test::writeFile(folder / "joined.pdf", joined);
  ASSERT_TRUE(render_test::runTool({"pdfinfo", folder / "joined.pdf"}, folder / "info"));
  const std::string info = platform_test::fileBytes(folder / "info");
  EXPECT_NE(info.find("Title:           " + title + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           6\n"), std::string::npos) << info;
  // Its structure and every stream as qpdf's own check reads them.
  EXPECT_TRUE(render_test::runTool({"qpdf", "--check", folder / "joined.pdf"}, folder / "check"))
      << platform_test::fileBytes(folder / "check");
}

TEST(PdfJoiner, RefusesADocumentCutAtAnyLength) {
  const std::string whole = document("piece", 2, "t");
  const std::size_t end = whole.rfind("%%EOF");
  for (std::size_t length = 0; length < end; ++length) {
    render::PdfJoiner joiner([](std::string_view) { return true; });
    EXPECT_FALSE(joiner.add(std::string_view(whole).substr(0, length))) << length;
    EXPECT_FALSE(joiner.complaint().empty());
    EXPECT_FALSE(joiner.finish());
  }
}

// A copy of `pdf` with the first `from` after `after` replaced by `to`.
std::string damaged(std::string pdf, const std::string& after, const std::string& from,
                    const std::string& to) {
  const std::size_t at = pdf.find(from, pdf.find(after));
  if (at != std::string::npos) pdf.replace(at, from.size(), to);
  return pdf;
}

TEST(PdfJoiner, RefusesADocumentDamagedInside) {
  const std::string whole = document("piece", 2, "t");
  // The offset of the second object in the cross-reference table.
  const std::size_t entries = whole.find('\n', whole.rfind("\nxref\n") + 6) + 1;
  const std::string second = whole.substr(entries + 2 * 20, 10);
  const std::string secondMoved = std::to_string(std::stoul(second) + 3);
  const std::string cases[] = {
      // An object not where the table says.
      damaged(whole, "\nxref\n", second, std::string(10 - secondMoved.size(), '0') + secondMoved),
      // A stream that does not end where its length says.
      damaged(whole, "stream\n", "endstream", "endstreax"),
      // A catalog without its pages.
      damaged(whole, "/Type /Catalog", "/Pages", "/Pagez"),
      // No document at all.
      "%PDF-1.5\n%%EOF\n",
  };
  for (const std::string& pdf : cases) {
    ASSERT_NE(pdf, whole);
    render::PdfJoiner joiner([](std::string_view) { return true; });
    EXPECT_FALSE(joiner.add(pdf)) << pdf.substr(0, 400);
    EXPECT_FALSE(joiner.complaint().empty());
    EXPECT_FALSE(joiner.finish());
  }
}

TEST(PdfJoiner, NothingAddedALinkToNoPageOrASinkThatRefusesIsAFailure) {
  render::PdfJoiner empty([](std::string_view) { return true; });
  EXPECT_FALSE(empty.finish());
  EXPECT_EQ(empty.complaint(), "the document has no pages");
  render::PdfJoiner linked([](std::string_view) { return true; });
  ASSERT_TRUE(linked.add(document("piece", 2, "t"), {{0, 1, 1, 9, 9, 2, 200}}));
  EXPECT_FALSE(linked.finish());
  EXPECT_EQ(linked.complaint(), "a link leads to no page");
  render::PdfJoiner marked([](std::string_view) { return true; });
  ASSERT_TRUE(marked.add(document("piece", 2, "t")));
  EXPECT_FALSE(marked.finish({{"a town", 2, 200}}));
  EXPECT_EQ(marked.complaint(), "a bookmark leads to no page");
  // A sink that refuses at once, or after the first bytes.
  for (int accepted : {0, 1}) {
    int calls = 0;
    render::PdfJoiner refusing([&](std::string_view) { return calls++ < accepted; });
    ASSERT_TRUE(refusing.add(document("piece", 40, "t")));
    EXPECT_FALSE(refusing.finish()) << accepted;
    EXPECT_EQ(refusing.complaint(), "the document's bytes could not be kept");
    EXPECT_EQ(calls, accepted + 1);  // nothing handed over after the refusal
  }
}

}  // namespace
