// Reading printer bytes back into sheets of lines.
#include "render/printed_page.h"

#include <cstdint>

namespace render {

namespace {

constexpr char escape = 27;
constexpr char fileSeparator = 28;  // the NEC P6's second command prefix
constexpr char formFeed = 12;
constexpr char carriageReturn = 13;
constexpr char lineFeed = 10;
constexpr char tab = 9;
constexpr char backspace = 8;
constexpr std::size_t tabWidth = 8;

// ESC/P master select (ESC ! n): the bits that change the look.
constexpr unsigned masterBold = 8;
constexpr unsigned masterDoubleStrike = 16;
constexpr unsigned masterItalic = 64;
constexpr unsigned masterUnderline = 128;

// ESC/P commands by their letter, with the number of parameter bytes that
// follow. Letters not listed take none.
struct EscpCommand {
  char letter;
  int parameters;
};
constexpr EscpCommand escpCommands[] = {
    {'!', 1}, {'-', 1}, {'x', 1}, {'W', 1}, {'J', 1},  {'3', 1}, {'A', 1},
    {'l', 1}, {'Q', 1}, {'k', 1}, {'t', 1}, {'R', 1},  {'p', 1}, {'S', 1},
    {'U', 1}, {'w', 1}, {'N', 1}, {'$', 2}, {'\\', 2},
};

int escpParameters(char letter) {
  for (const EscpCommand& c : escpCommands)
    if (c.letter == letter) return c.parameters;
  return 0;
}

bool isPclParameterized(char c) { return c == '&' || c == '(' || c == ')' || c == '*'; }
bool isPclGroup(char c) { return c >= 0x60 && c <= 0x7e; }
bool isPclFinal(char c) { return c >= 0x40 && c <= 0x5e; }

bool isBlank(const PrintedLine& line) {
  return line.text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

void PrinterPageReader::put(char byte) {
  if (line_.text.size() <= column_) {
    line_.text.resize(column_ + 1, ' ');
    line_.styles.resize(column_ + 1);
  }
  line_.text[column_] = byte;
  line_.styles[column_] = style_;
  ++column_;
  touched_ = true;
}

void PrinterPageReader::endLine() {
  if (isBlank(line_)) {
    line_ = PrintedLine();
    ++emptyLines_;
  } else {
    emptyLines_ = 0;
  }
  page_.lines.push_back(std::move(line_));
  line_ = PrintedLine();
  touched_ = true;
  if (emptyLines_ == sheetEjectLines) endPage(true);
}

void PrinterPageReader::endPage(bool sheetEnd) {
  if (!line_.text.empty()) page_.lines.push_back(std::move(line_));
  line_ = PrintedLine();
  while (!page_.lines.empty() && isBlank(page_.lines.back())) page_.lines.pop_back();
  // A job that ends on a fresh sheet leaves no empty page behind; an
  // explicit sheet end ejects the sheet even when nothing is on it.
  if (sheetEnd ? touched_ || !page_.lines.empty() : !page_.lines.empty()) {
    page_.landscape = landscape_;
    pages_.push_back(std::move(page_));
  }
  page_ = PrintedPage();
  column_ = 0;
  emptyLines_ = 0;
  touched_ = false;
}

std::size_t PrinterPageReader::readPclSequence(std::string_view bytes, std::size_t i) {
  // ESC, the parameterized character, an optional group character, then
  // value and parameter pairs; a lower-case parameter continues the
  // sequence, an upper-case one ends it.
  const char parameterized = bytes[i + 1];
  i += 2;
  char group = 0;
  if (i < bytes.size() && isPclGroup(bytes[i])) group = bytes[i++];
  while (i < bytes.size()) {
    std::size_t start = i;
    if (bytes[i] == '+' || bytes[i] == '-') ++i;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == '.')) ++i;
    const std::string_view number = bytes.substr(start, i - start);
    if (i >= bytes.size()) break;
    const char parameter = bytes[i++];
    const bool final = isPclFinal(parameter);
    if (!final && !isPclGroup(parameter)) return i - 1;  // not a sequence after all
    const char name = static_cast<char>(final ? parameter : parameter - 0x20);
    long value = 0;
    bool negative = false;
    for (char c : number) {
      if (c == '-') negative = true;
      if (c == '.') break;
      if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (parameterized == '&' && group == 'l' && name == 'O') {
      // A new orientation takes a new sheet, as on the printer.
      if (touched_) endPage(true);
      landscape_ = value == 1 || value == 3;
    }
    if (parameterized == '&' && group == 'l' && name == 'H' && value == 0) endPage(true);
    if (parameterized == '&' && group == 'd') style_.underline = name == 'D';
    if (parameterized == '(' && group == 's' && name == 'B') style_.bold = value > 0;
    if (parameterized == '(' && group == 's' && name == 'S') style_.italic = value == 1;
    // A parameter named W carries that many bytes of data.
    if (name == 'W' && value > 0) i = std::min(bytes.size(), i + static_cast<std::size_t>(value));
    if (final) break;
  }
  return i;
}

std::size_t PrinterPageReader::readControl(std::string_view bytes, std::size_t i) {
  if (i + 1 >= bytes.size()) return bytes.size();
  const char letter = bytes[i + 1];
  if (bytes[i] == fileSeparator) {
    if (letter == '@') style_ = TextStyle();
    return i + 2;
  }
  if (isPclParameterized(letter)) return readPclSequence(bytes, i);
  const std::size_t parameter = i + 2;
  auto parameterByte = [&](std::size_t k) -> unsigned {
    return parameter + k < bytes.size() ? static_cast<unsigned char>(bytes[parameter + k]) : 0;
  };
  switch (letter) {
    case '@':  // ESC/P initialise
    case 'E':  // PCL reset
      style_ = TextStyle();
      landscape_ = letter == 'E' ? false : landscape_;
      break;
    case '!': {
      const unsigned n = parameterByte(0);
      style_.bold = (n & (masterBold | masterDoubleStrike)) != 0;
      style_.italic = (n & masterItalic) != 0;
      style_.underline = (n & masterUnderline) != 0;
      break;
    }
    case '-':
      style_.underline = (parameterByte(0) & 1) != 0;
      break;
    case '4':
      style_.italic = true;
      break;
    case '5':
      style_.italic = false;
      break;
    case 'G':
      style_.bold = true;
      break;
    case 'H':
      style_.bold = false;
      break;
    case 'C':  // page length: in lines, or ESC C NUL n in inches
      return std::min(bytes.size(), parameter + (parameterByte(0) == 0 ? 2 : 1));
    default:
      break;
  }
  return std::min(bytes.size(), parameter + static_cast<std::size_t>(escpParameters(letter)));
}

void PrinterPageReader::readJob(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == escape || c == fileSeparator) {
      i = readControl(bytes, i);
      continue;
    }
    ++i;
    switch (c) {
      case lineFeed:
        endLine();
        break;
      case carriageReturn:
        column_ = 0;
        break;
      case formFeed:
        endPage(true);
        break;
      case tab:
        column_ = (column_ / tabWidth + 1) * tabWidth;
        break;
      case backspace:
        if (column_ > 0) --column_;
        break;
      default:
        if (static_cast<unsigned char>(c) >= 32 && c != 127) put(c);
        break;
    }
  }
  endPage(false);
}

std::vector<PrintedPage> printedPages(std::string_view bytes) {
  PrinterPageReader reader;
  reader.readJob(bytes);
  return reader.pages();
}

}  // namespace render
