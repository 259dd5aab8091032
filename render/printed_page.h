// What a printer puts on paper, read back from the bytes it receives: pages
// of lines of code page 850 characters, each character with its look. The
// control sequences of the NEC P6 (ESC/P) and the HP Deskjet (PCL) are
// interpreted where they change the look and otherwise left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace render {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const TextStyle&) const = default;
};

struct PrintedLine {
  std::string text;               // code page 850 bytes, blanks where nothing was printed
  std::vector<TextStyle> styles;  // one per byte of `text`
};

struct PrintedPage {
  std::vector<PrintedLine> lines;  // empty lines at the page's end are left out
  bool landscape = false;
};

// Empty lines in a row that move a single sheet out of the printer.
inline constexpr int sheetEjectLines = 21;

// Reads print jobs as a printer would and collects the sheets they fill.
// A sheet ends at a form feed, at PCL's eject (ESC &l0H), after 21 empty
// lines in a row, and at the end of a job that printed something on it.
// The look set by control sequences carries over from job to job, as it
// does in a printer that stays switched on.
class PrinterPageReader {
 public:
  void readJob(std::string_view bytes);
  const std::vector<PrintedPage>& pages() const { return pages_; }

 private:
  // Index of the byte after the sequence that starts at `i` (an ESC or FS).
  std::size_t readControl(std::string_view bytes, std::size_t i);
  std::size_t readPclSequence(std::string_view bytes, std::size_t i);
  void put(char byte);
  void endLine();
  void endPage(bool sheetEnd);

  std::vector<PrintedPage> pages_;
  PrintedPage page_;
  PrintedLine line_;
  std::size_t column_ = 0;
  int emptyLines_ = 0;    // empty lines in a row just ended
  bool touched_ = false;  // the sheet under way has received a line or a character
  TextStyle style_;
  bool landscape_ = false;
};

// All pages of one printer byte stream, read as one job.
std::vector<PrintedPage> printedPages(std::string_view bytes);

}  // namespace render
