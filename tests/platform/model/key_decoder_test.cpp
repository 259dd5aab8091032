// The key decoder fed byte sequences as terminals send them, whole, in
// pieces and cut off by the wait: keys, Escape and Alt, mouse reports,
// characters, and what is dropped.
#include "platform/model/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::KeyDecoder;
using platform::KeyEvent;
using platform::KeySequence;
using Kind = KeyEvent::Kind;

// The codes the tests give the keys.
enum Code {
  Up = 1,
  Down,
  Right,
  Left,
  Home,
  End,
  F1,
  F5,
  F12,
  ShiftTab,
  Backspace,
  Delete,
  AltDown,
  Find
};

// The keys of an xterm in keypad mode, as its terminal database names them.
const std::vector<KeySequence> xtermKeys = {
    {"\033OA", Up},         {"\033OB", Down},     {"\033OC", Right},   {"\033OD", Left},
    {"\033OH", Home},       {"\033OF", End},      {"\033OP", F1},      {"\033[15~", F5},
    {"\033[24~", F12},      {"\033[Z", ShiftTab}, {"\177", Backspace}, {"\033[3~", Delete},
    {"\033[1;3B", AltDown},
};

KeyEvent event(Kind kind, std::string bytes) {
  KeyEvent e;
  e.kind = kind;
  e.bytes = std::move(bytes);
  return e;
}
KeyEvent character(char32_t c, std::string bytes, bool alt = false) {
  KeyEvent e = event(Kind::Character, std::move(bytes));
  e.character = c;
  e.alt = alt;
  return e;
}
KeyEvent escapeKey() { return character(27, "\033"); }
KeyEvent key(int code, std::string bytes, bool alt = false) {
  KeyEvent e = event(Kind::Key, std::move(bytes));
  e.code = code;
  e.alt = alt;
  return e;
}
KeyEvent mouse(Kind kind, int button, int row, int column, std::string bytes) {
  KeyEvent e = event(kind, std::move(bytes));
  e.button = button;
  e.row = row;
  e.column = column;
  return e;
}
KeyEvent dropped(std::string bytes) { return event(Kind::Dropped, std::move(bytes)); }

// In a script of pieces, this one is no bytes but the wait that ran out.
const std::string waitRunsOut;

struct Decoded {
  std::vector<KeyEvent> events;
  bool waiting = false;
  std::string bytes;  // every byte fed
};

Decoded run(KeyDecoder decoder, const std::vector<std::string>& pieces) {
  Decoded r;
  for (const std::string& piece : pieces) {
    if (piece.empty()) decoder.waitRanOut();
    for (char c : piece) decoder.feed(static_cast<unsigned char>(c));
    r.bytes += piece;
  }
  while (std::optional<KeyEvent> e = decoder.take()) r.events.push_back(*e);
  r.waiting = decoder.waiting();
  return r;
}

std::string describe(const std::vector<KeyEvent>& events) {
  std::string out;
  for (const KeyEvent& e : events) {
    static const char* const kinds[] = {"char", "key", "press", "release", "move", "dropped"};
    out += kinds[static_cast<int>(e.kind)];
    if (e.kind == Kind::Character) out += " " + std::to_string(static_cast<unsigned>(e.character));
    if (e.kind == Kind::Key) out += " " + std::to_string(e.code);
    if (e.alt) out += " alt";
    if (e.kind == Kind::MousePress || e.kind == Kind::MouseRelease || e.kind == Kind::MouseMove)
      out += " b" + std::to_string(e.button) + " r" + std::to_string(e.row) + " c" +
             std::to_string(e.column);
    out += " [";
    for (unsigned char c : e.bytes) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02x", c);
      out += hex;
    }
    out += "]\n";
  }
  return out;
}

struct Case {
  const char* what;
  std::vector<std::string> pieces;
  std::vector<KeyEvent> events;
  bool waiting = false;  // what came last still waits for its rest
};

const Case xtermCases[] = {
    {"text and control keys",
     {"a1\r\t"},
     {character('a', "a"), character('1', "1"), character('\r', "\r"), character('\t', "\t")}},
    {"arrows",
     {"\033OA\033OB\033OC\033OD"},
     {key(Up, "\033OA"), key(Down, "\033OB"), key(Right, "\033OC"), key(Left, "\033OD")}},
    {"function keys",
     {"\033OP\033[15~\033[24~"},
     {key(F1, "\033OP"), key(F5, "\033[15~"), key(F12, "\033[24~")}},
    {"Shift-Tab", {"\033[Z"}, {key(ShiftTab, "\033[Z")}},
    {"a key of one byte", {"x\177"}, {character('x', "x"), key(Backspace, "\177")}},
    {"a key with Alt in the terminal's table", {"\033[1;3B"}, {key(AltDown, "\033[1;3B")}},
    {"Alt and a letter", {"\033x"}, {character('x', "\033x", true)}},
    {"Alt and a character of two bytes", {"\033\xc3\xbc"}, {character(0xFC, "\033\xc3\xbc", true)}},
    {"Escape before an arrow", {"\033\033OA"}, {escapeKey(), key(Up, "\033OA")}},
    {"Alt and a byte that is no character", {"\033\xff"}, {escapeKey(), dropped("\xff")}},
    {"Escape, once the wait ran out", {"\033", waitRunsOut}, {escapeKey()}},
    {"Escape still waiting for what may follow", {"\033"}, {}, true},
    {"Escape twice", {"\033\033", waitRunsOut}, {escapeKey(), escapeKey()}},
    {"Escape before a letter that came too late",
     {"\033", waitRunsOut, "x"},
     {escapeKey(), character('x', "x")}},
    {"an arrow handed over in pieces", {"\033", "O", "A"}, {key(Up, "\033OA")}},
    {"an arrow torn apart by the wait",
     {"\033", waitRunsOut, "OA"},
     {escapeKey(), character('O', "O"), character('A', "A")}},
    {"the beginning of an arrow cut off", {"\033O", waitRunsOut, waitRunsOut}, {dropped("\033O")}},
    {"an unknown key after ESC O", {"\033OxA"}, {dropped("\033Ox"), character('A', "A")}},

    {"SGR press and release",
     {"\033[<0;79;25M\033[<0;79;25m"},
     {mouse(Kind::MousePress, 1, 24, 78, "\033[<0;79;25M"),
      mouse(Kind::MouseRelease, 1, 24, 78, "\033[<0;79;25m")}},
    {"SGR other buttons, the wheel, Shift held, a move",
     {"\033[<2;1;1M\033[<65;3;2M\033[<4;10;5M\033[<32;7;8M"},
     {mouse(Kind::MousePress, 3, 0, 0, "\033[<2;1;1M"),
      mouse(Kind::MousePress, 5, 1, 2, "\033[<65;3;2M"),
      mouse(Kind::MousePress, 1, 4, 9, "\033[<4;10;5M"),
      mouse(Kind::MouseMove, 1, 7, 6, "\033[<32;7;8M")}},
    {"SGR report in pieces, over the wait",
     {"\033[<0;1", waitRunsOut, "2;3", waitRunsOut, "M"},
     {mouse(Kind::MousePress, 1, 2, 11, "\033[<0;12;3M")}},
    {"SGR report that waits for its rest", {"\033[<0;12"}, {}, false},
    {"SGR report with a fourth number", {"\033[<0;1;2;3M"}, {dropped("\033[<0;1;2;3M")}},
    {"SGR report with a number past any screen",
     {"\033[<0;99999999999;1M"},
     {dropped("\033[<0;99999999999;1M")}},
    {"X10 press and release",
     {"\033[M !\"\033[M#!\""},
     {mouse(Kind::MousePress, 1, 1, 0, "\033[M !\""),
      mouse(Kind::MouseRelease, 0, 1, 0, "\033[M#!\"")}},
    {"X10 press of the right button and the wheel",
     {"\033[M\"hK\033[M`hK"},
     {mouse(Kind::MousePress, 3, 42, 71, "\033[M\"hK"),
      mouse(Kind::MousePress, 4, 42, 71, "\033[M`hK")}},
    {"X10 report in pieces, over the wait",
     {"\033[M", waitRunsOut, " ", waitRunsOut, "!!"},
     {mouse(Kind::MousePress, 1, 0, 0, "\033[M !!")}},

    {"character of two, three and four bytes",
     {"\xc3\xbc\xe2\x82\xac\xf0\x9f\x8c\x85"},
     {character(0xFC, "\xc3\xbc"), character(0x20AC, "\xe2\x82\xac"),
      character(0x1F305, "\xf0\x9f\x8c\x85")}},
    {"a character handed over in pieces",
     {"\xe2", "\x82", "\xac"},
     {character(0x20AC, "\xe2\x82\xac")}},
    {"a byte that begins no character",
     {"1\xff"
      "9"},
     {character('1', "1"), dropped("\xff"), character('9', "9")}},
    {"a character cut off by the next", {"\xc3T"}, {dropped("\xc3"), character('T', "T")}},
    {"a character cut off by the wait",
     {"\xe2\x82", waitRunsOut},
     {dropped("\xe2"), dropped("\x82")}},
    {"a character cut off by an arrow", {"\xc3\033OA"}, {dropped("\xc3"), key(Up, "\033OA")}},
    {"overlong", {"\xc0\xaf"}, {dropped("\xc0"), dropped("\xaf")}},
    {"surrogate", {"\xed\xa0\x80"}, {dropped("\xed"), dropped("\xa0"), dropped("\x80")}},
    {"past U+10FFFF",
     {"\xf4\x90\x80\x80"},
     {dropped("\xf4"), dropped("\x90"), dropped("\x80"), dropped("\x80")}},

    {"a control sequence not known",
     {"M\033[?1049lU"},
     {character('M', "M"), dropped("\033[?1049l"), character('U', "U")}},
    {"a control sequence cut off by the wait",
     {"\033[12", waitRunsOut, "x"},
     {dropped("\033[12"), character('x', "x")}},
    {"a control sequence longer than any terminal sends",
     {"\033[" + std::string(256, '0') + "x"},
     {dropped("\033[" + std::string(256, '0')), character('x', "x")}},
    {"a colour answer ended by BEL",
     {"\033]11;rgb:0000/0000/0000\aS"},
     {dropped("\033]11;rgb:0000/0000/0000\a"), character('S', "S")}},
    {"a device string ended by ESC \\",
     {"\033P1$r0m\033\\a"},
     {dropped("\033P1$r0m\033\\"), character('a', "a")}},
    {"a string sequence cut off by the wait",
     {"\033]11;", waitRunsOut, "a"},
     {dropped("\033]11;"), character('a', "a")}},
};

TEST(KeyDecoder, DecodesWhatTerminalsSend) {
  for (const Case& c : xtermCases) {
    const Decoded r = run(KeyDecoder(xtermKeys), c.pieces);
    EXPECT_EQ(describe(r.events), describe(c.events)) << c.what;
    EXPECT_EQ(r.events, c.events) << c.what;
    EXPECT_EQ(r.waiting, c.waiting) << c.what;
  }
}

// Every byte fed comes out in exactly one event, in order, once nothing
// waits any more.
TEST(KeyDecoder, AccountsForEveryByte) {
  for (const Case& c : xtermCases) {
    std::vector<std::string> pieces = c.pieces;
    pieces.insert(pieces.end(), 2, waitRunsOut);
    const Decoded r = run(KeyDecoder(xtermKeys), pieces);
    std::string out;
    for (const KeyEvent& e : r.events) out += e.bytes;
    // A mouse report keeps its bytes until it ends, however long that takes.
    const bool unfinishedReport = c.events.empty() && !c.waiting;
    EXPECT_EQ(out, unfinishedReport ? "" : r.bytes) << c.what;
  }
}

TEST(KeyDecoder, WithoutATableReadsEscapeOnlyAfterTheWait) {
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    std::vector<KeyEvent> events;
  } cases[] = {
      {"arrow", {"\033OA"}, {dropped("\033OA")}},
      {"Shift-Tab", {"\033[Z"}, {dropped("\033[Z")}},
      {"Escape", {"\033", waitRunsOut}, {escapeKey()}},
      {"Alt", {"\033", "q"}, {character('q', "\033q", true)}},
      {"DEL", {"\177"}, {character(0x7F, "\177")}},
  };
  for (const auto& c : cases) {
    const Decoded r = run(KeyDecoder(), c.pieces);
    EXPECT_EQ(describe(r.events), describe(c.events)) << c.what;
  }
}

TEST(KeyDecoder, TakesTheShortestSequenceOfTheTable) {
  const Decoded r = run(KeyDecoder({{"\033[2~x", F5}, {"\033[2~", Delete}}), {"\033[2~x"});
  EXPECT_EQ(describe(r.events), describe({key(Delete, "\033[2~"), character('x', "x")}));
}

TEST(KeyDecoder, ReadsHomeAndEndAsTerminalsSendThem) {
  std::vector<KeySequence> keys = xtermKeys;
  keys.push_back({"\033[1~", Find});  // a terminal that names ESC [1~ the Find key
  platform::addHomeAndEndAliases(keys, Home, End);
  const struct {
    const char* bytes;
    KeyEvent event;
  } cases[] = {
      {"\033[1~", key(Find, "\033[1~")}, {"\033[7~", key(Home, "\033[7~")},
      {"\033[H", key(Home, "\033[H")},   {"\033OH", key(Home, "\033OH")},
      {"\033[4~", key(End, "\033[4~")},  {"\033[8~", key(End, "\033[8~")},
      {"\033[F", key(End, "\033[F")},    {"\033OF", key(End, "\033OF")},
  };
  for (const auto& c : cases) {
    const Decoded r = run(KeyDecoder(keys), {c.bytes});
    EXPECT_EQ(describe(r.events), describe({c.event})) << c.bytes + 1;
  }
  // A sequence of the table that begins an alias, or that an alias begins,
  // keeps the alias out.
  std::vector<KeySequence> clashing = {{"\033[7", F5}, {"\033[8~~", F12}};
  platform::addHomeAndEndAliases(clashing, Home, End);
  std::vector<std::string> added;
  for (const KeySequence& k : clashing) added.push_back(k.bytes);
  EXPECT_EQ(added, (std::vector<std::string>{"\033[7", "\033[8~~", "\033[1~", "\033[H", "\033OH",
                                             "\033[4~", "\033[F", "\033OF"}));
}

TEST(KeyDecoder, ReadsASingleByteCharacterSet) {
  platform::UpperHalf latin1{};
  for (int b = 0xA0; b <= 0xFF; ++b) latin1[b - 0x80] = static_cast<char32_t>(b);
  const Decoded latin = run(KeyDecoder(xtermKeys, latin1), {"\xfc\x80!"});
  EXPECT_EQ(describe(latin.events),
            describe({character(0xFC, "\xfc"), dropped("\x80"), character('!', "!")}));
  // Plain ASCII: a character of two UTF-8 bytes is two bytes that are none.
  const Decoded ascii = run(KeyDecoder(xtermKeys, platform::UpperHalf{}), {"\xc3\xbc!"});
  EXPECT_EQ(describe(ascii.events),
            describe({dropped("\xc3"), dropped("\xbc"), character('!', "!")}));
}

TEST(KeyDecoder, WaitsOnlyInTheMiddleOfASequence) {
  const struct {
    const char* bytes;
    bool waiting;
  } cases[] = {
      {"a", false},      {"\033", true},      {"\033O", true},    {"\033[", true},
      {"\033[1;", true}, {"\033]0;t", true},  {"\xe2\x82", true}, {"\033[<0;1", false},
      {"\033[M", false}, {"\033[M !", false}, {"\033OA", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(run(KeyDecoder(xtermKeys), {c.bytes}).waiting, c.waiting) << c.bytes + 1;
}

}  // namespace
