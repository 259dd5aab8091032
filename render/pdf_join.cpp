// Joining PDF documents: each document's objects are renumbered after
// those before and written as they are, their streams untouched; their
// catalogs and page trees give way to one of each for the whole.
#include "render/pdf_join.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

namespace render {

namespace {

bool isWhite(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}
bool isDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}

std::optional<long long> wholeNumber(std::string_view token) {
  long long value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size() || value < 0) return std::nullopt;
  return value;
}

// One object of a document: its number and its text from "N G obj" to
// the next object.
struct Object {
  long long number = 0;
  std::string_view text;
};

// The objects of a document by the offsets of its cross-reference table,
// with the numbers of its catalog and information; empty when the
// document cannot be read.
struct Document {
  std::vector<Object> objects;  // in the file's order
  long long root = -1, info = -1;
  std::string_view header;  // the bytes before the first object
};

std::string_view lineAt(std::string_view text, std::size_t& at) {
  const std::size_t end = text.find('\n', at);
  const std::string_view line =
      text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  at = end == std::string_view::npos ? text.size() : end + 1;
  return line;
}

// The number after `key` in the trailer's dictionary ("/Root 12 0 R" gives 12).
long long trailerNumber(std::string_view trailer, std::string_view key) {
  const std::size_t at = trailer.find(key);
  if (at == std::string_view::npos) return -1;
  std::size_t p = at + key.size();
  while (p < trailer.size() && isWhite(trailer[p])) ++p;
  std::size_t e = p;
  while (e < trailer.size() && trailer[e] >= '0' && trailer[e] <= '9') ++e;
  return wholeNumber(trailer.substr(p, e - p)).value_or(-1);
}

std::optional<Document> readDocument(std::string_view pdf) {
  const std::size_t start = pdf.rfind("startxref");
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t at = start;
  lineAt(pdf, at);
  const auto xref = wholeNumber(lineAt(pdf, at));
  // A document cut short lacks its end.
  if (!xref || *xref >= static_cast<long long>(pdf.size()) || lineAt(pdf, at) != "%%EOF")
    return std::nullopt;
  at = static_cast<std::size_t>(*xref);
  if (lineAt(pdf, at) != "xref") return std::nullopt;
  std::vector<std::pair<std::size_t, long long>> found;  // offset, number
  // Sections of "FIRST COUNT" and their lines of 20 bytes, up to the trailer.
  for (;;) {
    const std::string_view section = lineAt(pdf, at);
    if (section.rfind("trailer", 0) == 0) break;
    const std::size_t blank = section.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto first = wholeNumber(section.substr(0, blank));
    const auto count = wholeNumber(section.substr(blank + 1));
    if (!first || !count || *count > static_cast<long long>(pdf.size() / 20)) return std::nullopt;
    for (long long i = 0; i < *count; ++i) {
      if (at + 20 > pdf.size()) return std::nullopt;
      const std::string_view entry = pdf.substr(at, 20);
      at += 20;
      if (entry[17] != 'n') continue;
      const auto offset = wholeNumber(entry.substr(0, 10));
      if (!offset || *offset >= *xref) return std::nullopt;
      found.push_back({static_cast<std::size_t>(*offset), *first + i});
    }
  }
  const std::string_view trailer = pdf.substr(at, start - at);
  Document document;
  document.root = trailerNumber(trailer, "/Root");
  document.info = trailerNumber(trailer, "/Info");
  if (found.empty() || document.root < 0) return std::nullopt;
  std::sort(found.begin(), found.end());
  document.header = pdf.substr(0, found.front().first);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const std::size_t end =
        i + 1 < found.size() ? found[i + 1].first : static_cast<std::size_t>(*xref);
    document.objects.push_back({found[i].second, pdf.substr(found[i].first, end - found[i].first)});
  }
  return document;
}

// Rewrites the references ("N G R") of an object's text by `renumber`
// (-1: a reference that cannot be kept), up to its stream, which is
// copied as it is. Returns nothing when a reference cannot be kept or the
// object does not start "N G obj".
template <typename Renumber>
std::optional<std::string> renumbered(std::string_view text, long long number,
                                      const Renumber& renumber) {
  std::string out;
  out.reserve(text.size() + 16);
  struct Token {
    std::size_t start;  // in out
    std::optional<long long> value;
  };
  std::vector<Token> last;  // the tokens since the last delimiter, at most three
  std::size_t i = 0;
  int heading = 0;  // tokens of "N G obj" read
  while (i < text.size()) {
    const char c = text[i];
    if (isWhite(c)) {
      out += c;
      ++i;
      continue;
    }
    if (c == '%') {
      while (i < text.size() && text[i] != '\n' && text[i] != '\r') out += text[i++];
      continue;
    }
    if (c == '(') {
      int depth = 0;
      do {
        if (text[i] == '\\' && i + 1 < text.size()) {
          out += text[i++];
        } else if (text[i] == '(') {
          ++depth;
        } else if (text[i] == ')') {
          --depth;
        }
        out += text[i++];
      } while (i < text.size() && depth > 0);
      last.clear();
      continue;
    }
    if (isDelimiter(c)) {
      // "<<", ">>", a hex string, a name, or a bracket.
      if (c == '<' && i + 1 < text.size() && text[i + 1] != '<') {
        while (i < text.size() && text[i] != '>') out += text[i++];
      } else if (c == '/') {
        out += text[i++];
        while (i < text.size() && !isWhite(text[i]) && !isDelimiter(text[i])) out += text[i++];
        last.clear();
        continue;
      } else if ((c == '<' || c == '>') && i + 1 < text.size() && text[i + 1] == c) {
        out += text[i++];
      }
      if (i < text.size()) out += text[i++];
      last.clear();
      continue;
    }
    std::size_t e = i;
    while (e < text.size() && !isWhite(text[e]) && !isDelimiter(text[e])) ++e;
    const std::string_view token = text.substr(i, e - i);
    if (heading < 3) {
      // The object's own number, given anew by the caller's table.
      const bool expected = heading == 0   ? wholeNumber(token) == number
                            : heading == 1 ? wholeNumber(token).has_value()
                                           : token == "obj";
      if (!expected) return std::nullopt;
      out += heading == 0 ? std::to_string(renumber(number)) : std::string(token);
      ++heading;
      i = e;
      continue;
    }
    if (token == "stream" || token == "endobj") {
      out.append(text.substr(i));
      return out;
    }
    if (token == "R" && last.size() >= 2 && last[last.size() - 2].value &&
        last[last.size() - 1].value) {
      const long long to = renumber(*last[last.size() - 2].value);
      if (to < 0) return std::nullopt;
      out.resize(last[last.size() - 2].start);
      out += std::to_string(to) + " 0 R";
      last.clear();
      i = e;
      continue;
    }
    last.push_back({out.size(), wholeNumber(token)});
    if (last.size() > 2) last.erase(last.begin());
    out.append(token);
    i = e;
  }
  return std::nullopt;  // no "endobj"
}

// The numbers of the references after `key` in an object's text: one for
// "/Pages 3 0 R", a list for "/Kids [ 2 0 R 8 0 R ]".
std::vector<long long> referencesAfter(std::string_view text, std::string_view key) {
  std::vector<long long> numbers;
  std::size_t at = text.find(key);
  if (at == std::string_view::npos) return numbers;
  at += key.size();
  std::vector<long long> pending;
  while (at < text.size()) {
    while (at < text.size() && isWhite(text[at])) ++at;
    if (at >= text.size()) break;
    const char c = text[at];
    if (c == '[') {
      ++at;
      continue;
    }
    if (c == ']' || c == '/' || c == '>') break;
    std::size_t e = at;
    while (e < text.size() && !isWhite(text[e]) && !isDelimiter(text[e])) ++e;
    const std::string_view token = text.substr(at, e - at);
    if (e == at) break;
    at = e;
    if (token == "R") {
      if (pending.size() < 2) break;
      numbers.push_back(pending[pending.size() - 2]);
      pending.clear();
      continue;
    }
    const auto value = wholeNumber(token);
    if (!value) break;
    pending.push_back(*value);
  }
  return numbers;
}

}  // namespace

PdfJoiner::PdfJoiner(ByteSink sink) : sink_(std::move(sink)), offsets_(2, 0) {}

bool PdfJoiner::write(std::string_view bytes) {
  if (failed_) return false;
  if (!sink_(bytes)) return fail("the document's bytes could not be kept");
  written_ += bytes.size();
  return true;
}

bool PdfJoiner::fail(std::string reason) {
  if (!failed_) complaint_ = std::move(reason);
  failed_ = true;
  return false;
}

namespace {

// A PDF text string: ASCII in parentheses, anything else as UTF-16 with
// its byte order mark, in hexadecimal.
std::string pdfText(std::string_view utf8) {
  bool ascii = true;
  for (const char c : utf8)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) ascii = false;
  if (ascii) {
    std::string text = "(";
    for (const char c : utf8) {
      if (c == '(' || c == ')' || c == '\\') text += '\\';
      text += c;
    }
    return text + ")";
  }
  std::string hex = "<FEFF";
  char unit[8];
  auto put = [&](unsigned value) {
    std::snprintf(unit, sizeof unit, "%04X", value);
    hex += unit;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int length = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
    unsigned code = length == 1 ? b : b & (0x7fu >> length);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      code =
          (code << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3fu);
    i += static_cast<std::size_t>(length);
    if (length == 1 && b >= 0x80) code = 0xfffd;  // a stray byte
    if (code >= 0x10000) {
      code -= 0x10000;
      put(0xd800 + (code >> 10));
      put(0xdc00 + (code & 0x3ff));
    } else {
      put(code);
    }
  }
  return hex + ">";
}

// A number as PDF writes it, whatever the process's locale.
std::string number(double value) {
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string reference(long long object) { return std::to_string(object) + " 0 R"; }

}  // namespace

bool PdfJoiner::add(std::string_view pdf, const std::vector<PdfLink>& links) {
  if (failed_) return false;
  const std::optional<Document> document = readDocument(pdf);
  if (!document) return fail("a piece of the document could not be read");
  const Object* root = nullptr;
  const Object* info = nullptr;
  for (const Object& o : document->objects) {
    if (o.number == document->root) root = &o;
    if (o.number == document->info) info = &o;
  }
  if (root == nullptr) return fail("a piece of the document has no catalog");
  const std::vector<long long> pagesRoot = referencesAfter(root->text, "/Pages");
  if (pagesRoot.size() != 1) return fail("a piece of the document has no pages");
  const Object* pages = nullptr;
  for (const Object& o : document->objects)
    if (o.number == pagesRoot[0]) pages = &o;
  if (pages == nullptr) return fail("a piece of the document has no pages");
  // The kept objects take the next numbers in the order of theirs; the
  // page tree's root is the joined document's, object 1.
  std::map<long long, long long> numbers;
  long long next = static_cast<long long>(offsets_.size());
  for (const Object& o : document->objects)
    if (&o != root && &o != info && &o != pages) numbers[o.number] = 0;
  for (auto& [old, fresh] : numbers) fresh = next++;
  auto renumber = [&](long long old) -> long long {
    if (old == pagesRoot[0]) return 1;
    const auto found = numbers.find(old);
    return found == numbers.end() ? -1 : found->second;
  };
  // The pages of this document in their order, and the objects of the
  // links on each, numbered after the document's own.
  const std::vector<long long> kids = referencesAfter(pages->text, "/Kids");
  std::map<long long, std::vector<int>> annotations;  // by a page's old number
  for (std::size_t k = 0; k < kids.size(); ++k)
    for (const PdfLink& link : links)
      if (link.page == pageCount() + static_cast<int>(k)) {
        annotations[kids[k]].push_back(static_cast<int>(next));
        links_.push_back({static_cast<int>(next++), link});
      }
  if (written_ == 0 && !write(document->header)) return false;
  offsets_.resize(static_cast<std::size_t>(next), 0);
  for (const Object& o : document->objects) {
    if (&o == root || &o == pages) continue;
    if (&o == info) {
      if (info_.empty()) {
        // Written once at the end, under the number it is given then.
        const auto text = renumbered(o.text, o.number, [](long long) { return 0LL; });
        if (!text) return fail("a piece of the document could not be read");
        info_ = text->substr(text->find("obj") + 3);
      }
      continue;
    }
    auto text = renumbered(o.text, o.number, renumber);
    if (!text) return fail("a piece of the document could not be read");
    if (const auto on = annotations.find(o.number); on != annotations.end()) {
      // The page's dictionary ends before its "endobj".
      const std::size_t end = text->rfind(">>", text->rfind("endobj"));
      if (end == std::string::npos || text->find("/Annots") != std::string::npos)
        return fail("a piece of the document could not be read");
      std::string list = "   /Annots [";
      for (const int a : on->second) list += " " + reference(a);
      text->insert(end, list + " ]\n");
    }
    offsets_[static_cast<std::size_t>(renumber(o.number))] = written_;
    if (!write(*text)) return false;
  }
  for (const long long kid : kids) {
    const long long page = renumber(kid);
    if (page < 2) return fail("a piece of the document could not be read");
    kids_.push_back(static_cast<int>(page));
  }
  return true;
}

bool PdfJoiner::finish(const std::vector<PdfBookmark>& bookmarks) {
  if (failed_) return false;
  if (kids_.empty()) return fail("the document has no pages");
  auto onPage = [&](int page) { return page >= 0 && page < pageCount(); };
  for (const auto& [object, link] : links_)
    if (!onPage(link.target)) return fail("a link leads to no page");
  for (const PdfBookmark& b : bookmarks)
    if (!onPage(b.page)) return fail("a bookmark leads to no page");
  auto destination = [&](int page, double top) {
    return "[" + reference(kids_[static_cast<std::size_t>(page)]) + " /XYZ 0 " + number(top) +
           " 0]";
  };
  std::string tree = "1 0 obj\n<< /Type /Pages\n   /Kids [";
  for (const int kid : kids_) tree += " " + std::to_string(kid) + " 0 R";
  tree += " ]\n   /Count " + std::to_string(kids_.size()) + "\n>>\nendobj\n";
  offsets_[1] = written_;
  if (!write(tree)) return false;
  for (const auto& [object, link] : links_) {
    offsets_[static_cast<std::size_t>(object)] = written_;
    if (!write(std::to_string(object) + " 0 obj\n<< /Type /Annot\n   /Subtype /Link\n   /Rect [" +
               number(link.left) + " " + number(link.bottom) + " " + number(link.right) + " " +
               number(link.top) + "]\n   /Border [0 0 0]\n   /Dest " +
               destination(link.target, link.targetTop) + "\n>>\nendobj\n"))
      return false;
  }
  long long outline = -1;
  if (!bookmarks.empty()) {
    outline = static_cast<long long>(offsets_.size());
    const long long first = outline + 1;
    const long long last = first + static_cast<long long>(bookmarks.size()) - 1;
    offsets_.push_back(written_);
    if (!write(std::to_string(outline) + " 0 obj\n<< /Type /Outlines\n   /First " +
               reference(first) + "\n   /Last " + reference(last) + "\n   /Count " +
               std::to_string(bookmarks.size()) + "\n>>\nendobj\n"))
      return false;
    for (std::size_t b = 0; b < bookmarks.size(); ++b) {
      const long long item = first + static_cast<long long>(b);
      offsets_.push_back(written_);
      std::string text = std::to_string(item) + " 0 obj\n<< /Title " + pdfText(bookmarks[b].title) +
                         "\n   /Parent " + reference(outline);
      if (item > first) text += "\n   /Prev " + reference(item - 1);
      if (item < last) text += "\n   /Next " + reference(item + 1);
      text += "\n   /Dest " + destination(bookmarks[b].page, bookmarks[b].top) + "\n>>\nendobj\n";
      if (!write(text)) return false;
    }
  }
  std::string ending;
  long long infoNumber = -1;
  if (!info_.empty()) {
    infoNumber = static_cast<long long>(offsets_.size());
    offsets_.push_back(written_);
    ending = std::to_string(infoNumber) + " 0 obj" + info_;
    if (!write(ending)) return false;
  }
  const long long catalog = static_cast<long long>(offsets_.size());
  offsets_.push_back(written_);
  std::string catalogText =
      std::to_string(catalog) + " 0 obj\n<< /Type /Catalog\n   /Pages 1 0 R\n";
  if (outline >= 0)
    catalogText += "   /Outlines " + reference(outline) + "\n   /PageMode /UseOutlines\n";
  if (!write(catalogText + ">>\nendobj\n")) return false;
  const std::size_t xref = written_;
  std::string table = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
  char entry[32];
  for (std::size_t n = 1; n < offsets_.size(); ++n) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[n]);
    table += entry;
  }
  table += "trailer\n<< /Size " + std::to_string(offsets_.size()) + "\n   /Root " +
           std::to_string(catalog) + " 0 R\n";
  if (infoNumber >= 0) table += "   /Info " + std::to_string(infoNumber) + " 0 R\n";
  table += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return write(table);
}

}  // namespace render
