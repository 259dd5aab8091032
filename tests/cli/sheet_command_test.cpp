// "sunrise sheet" as a user runs it: for a zone with both clock changes, a
// southern zone, a polar town and a twilight altitude, the PDF's text and
// the web page's cells give exactly the times `sunrise export` gives for
// the same options; the booklet of a town file holds its contents and the
// same sheets as made one by one, whatever the number of threads; and the
// refusals of what cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/model/code_page.h"
#include "platform/posix/posix_storage.h"
#include "render/module/linked_formats.h"
#include "tests/cli/cli_run.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"
#include "tests/render/sheet_reading.h"
#include "tests/support/fixture_json.h"
#include "towns/town_zones.h"

namespace {

using sheet_test::CellTimes;

using SheetRun = clitest::CliRun;

// The environment of a run: its variables by name.
using Environment = std::map<std::string, std::string>;

// The day the sheets say they were made.
SheetRun runSunrise(const std::vector<std::string>& line, platform::Storage* storage = nullptr,
                    const Environment& environment = {}) {
  clitest::CliSetup setup;
  setup.storage = storage;
  setup.environment = environment;
  setup.clock = [] {
    return std::chrono::sys_days{std::chrono::year{2026} / 12 / 25} + std::chrono::hours{12};
  };
  return clitest::runSunrise(line, setup);
}

// The times of the export's JSON by month and day: the clock of each
// sunrise and sunset as the export writes it.
CellTimes exportedTimes(const std::vector<std::string>& place) {
  // With no --output the export goes to the standard output, from which the JSON is read back
  // below.
  std::vector<std::string> line = {"export", "--format=json"};
  line.insert(line.end(), place.begin(), place.end());
  const SheetRun r = runSunrise(line);
  EXPECT_EQ(r.status, 0) << r.err;
  CellTimes cells;
  const fixture::Json json = fixture::parseJson(r.out);
  for (const fixture::Json& day : json["days"].items) {
    // A day without a rise, as in the polar town, has no text here and gets no entry.
    if (day["sunrise"].kind != fixture::Json::Text) continue;
    const std::string& date = day["date"].text;
    // The date is cut by position: "2026-03-29" gives "03" and "29", hence the key {3, 29}. stoi
    // reads decimal, so the leading zero does no harm.
    const std::pair<int, int> key{std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2))};
    cells[key] = {sheet_test::clockOf(day["sunrise"].text),
                  sheet_test::clockOf(day["sunset"].text)};
  }
  return cells;
}

// The label goes into the failure trace; the place is appended unchanged to both the export's and
// the sheet's command line.
struct Request {
  const char* what;
  std::vector<std::string> place;
};
// Other tests take requests[0] as their ordinary place, so the first entry must stay one that
// makes a sheet without complaint.
const Request requests[] = {
    {"both clock changes",
     {"--year=2026", "--town=ZÜRICH", "--longitude=8.3200", "--latitude=47.2200",
      "--zone=Europe/Zurich"}},
    {"a southern zone",
     {"--year=2026", "--town=SYDNEY", "--longitude=151.1236", "--latitude=-33.5200",
      "--zone=Australia/Sydney"}},
    {"a polar town",
     {"--year=2026", "--town=TROMSØ", "--longitude=18.5719", "--latitude=69.3858",
      "--zone=Europe/Oslo"}},
    {"a twilight altitude",
     {"--year=2024", "--town=REYKJAVIK", "--longitude=-21.5345", "--latitude=64.0850",
      "--time-zone=0", "--altitude=-6"}},
};

TEST(SheetCommand, ThePdfAndTheWebPageGiveTheExportsTimesOfEveryDay) {
  for (const Request& request : requests) {
    SCOPED_TRACE(request.what);
    // The export is run once for each place and serves as the standard for both formats.
    const CellTimes want = exportedTimes(request.place);
    // Guards the comparison: two empty maps would agree. The polar town has fewer days with a rise
    // than the others, so the bound is far below 365.
    EXPECT_GT(want.size(), 100u);
    for (const char* output : {"sheet.pdf", "sheet.html"}) {
      // The output's file name alone selects the format; the options of the place are the same for
      // both.
      std::vector<std::string> line = {"sheet", std::string("--output=") + output};
      line.insert(line.end(), request.place.begin(), request.place.end());
      const SheetRun r = runSunrise(line);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      // Checked before at(), which would throw for a path that was not written.
      ASSERT_EQ(r.files.count(output), 1u);
      const std::string& bytes = r.files.at(output);
      if (std::string_view(output).ends_with(".pdf")) {
        const std::vector<sheet_test::Page> pages = sheet_test::pdfWords(bytes);
        // A single sheet must fit on one page, since only pages[0] is read for its times.
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(sheet_test::firstDifference(want, sheet_test::pageTimes(pages[0])), "");
      } else {
        EXPECT_EQ(sheet_test::firstDifference(want, sheet_test::htmlTimes(bytes)), "");
        EXPECT_NE(bytes.find("<svg"), std::string::npos);  // the chart inline
        // The version is asked of the program, so a new version does not break this check; the
        // date is the fixed clock's.
        EXPECT_NE(
            bytes.find("Made with sunrise " + std::string(programVersion()) + " on 2026-12-25"),
            std::string::npos);
      }
    }
  }
}

// The sheet in the reader's language, chosen by --lang or by the
// environment as gettext reads it (a locale the system has not generated
// serves as well): its words from the catalog, the month names from the
// locale data, and the same seconds as the export in every cell. Arabic is
// read from right to left: January's column stands at the right.
TEST(SheetCommand, TheSheetInTheReadersLanguageHasTheExportsTimes) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    Environment environment;
    const char* language;
    std::vector<std::string> words;  // as the PDF's text and the page give them
    const char* january;             // the month's name at the head of its column
    bool mirrored;
  };
  const Case cases[] = {
      {"German from LANG",
       {},
       {{"LANG", "de_DE.UTF-8"}},
       "de",
       {"Sonnenaufgang und Sonnenuntergang, Ortszeit", "Legende", "Zeitumstellungen",
        "29. März: UTC+02:00, Sommerzeit"},
       "Januar",
       false},
      {"Hindi from --lang over LANG",
       {"--lang=hi"},
       {{"LANG", "fr_FR.UTF-8"}},
       "hi",
       {"सूर्योदय और सूर्यास्त, स्थानीय घड़ी का समय", "घड़ी में बदलाव"},
       "जनवरी",
       false},
      {"Arabic first of LANGUAGE's list",
       {},
       {{"LANGUAGE", "ar:de"}, {"LC_ALL", "es_ES.UTF-8"}},
       "ar",
       {"شروق", "غروب", "التوقيت"},
       "يناير",
       true},
  };
  const Request& zurich = requests[0];
  const CellTimes want = exportedTimes(zurich.place);
  std::map<std::string, int> clocks;
  for (const auto& [key, times] : want)
    for (const std::string& t : times) ++clocks[t];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* output : {"sheet.pdf", "sheet.html"}) {
      SCOPED_TRACE(output);
      std::vector<std::string> line = {"sheet", std::string("--output=") + output};
      line.insert(line.end(), zurich.place.begin(), zurich.place.end());
      line.insert(line.end(), c.options.begin(), c.options.end());
      const SheetRun r = runSunrise(line, nullptr, c.environment);
      ASSERT_EQ(r.status, 0) << r.err;
      const std::string& bytes = r.files.at(output);
      std::string text;
      if (std::string_view(output).ends_with(".pdf")) {
        platform_test::TempFolder folder;
        platform_test::writeFile(folder / "sheet.pdf", bytes);
        ASSERT_TRUE(render_test::runTool({"pdftotext", "-layout", folder / "sheet.pdf", "-"},
                                         folder / "text"));
        text = platform_test::fileBytes(folder / "text");
        const std::vector<sheet_test::Page> pages = sheet_test::pdfWords(bytes);
        ASSERT_EQ(pages.size(), 1u);
        // Where the first and the last month stand.
        double january = -1, december = -1;
        for (const sheet_test::Word& w : pages[0].words) {
          if (w.text == "08:19:10" && january < 0) january = w.x();    // 1 January's rise
          if (w.text == "07:57:54" && december < 0) december = w.x();  // 1 December's
        }
        ASSERT_GE(january, 0) << text;
        ASSERT_GE(december, 0) << text;
        EXPECT_EQ(january > december, c.mirrored);
      } else {
        text = bytes;
        EXPECT_NE(bytes.find("<html lang=\"" + std::string(c.language) + "\"" +
                             (c.mirrored ? " dir=\"rtl\">" : ">")),
                  std::string::npos);
        EXPECT_EQ(sheet_test::firstDifference(want, sheet_test::htmlTimes(bytes)), "");
        // The clock row's offsets apart by the language's comma.
        if (c.mirrored) {
          EXPECT_NE(bytes.find("UTC+01:00\u2069\u060c \u0627\u0644\u062a\u0648\u0642\u064a\u062a "
                               "\u0627\u0644\u0635\u064a\u0641\u064a \u2066UTC+02:00\u2069</td>"),
                    std::string::npos);
        }
      }
      for (const std::string& word : c.words)
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
      EXPECT_NE(text.find(c.january), std::string::npos) << text;
      EXPECT_EQ(text.find("Legend\n"), std::string::npos);  // nothing left in English
      EXPECT_EQ(sheet_test::textClocks(text), clocks);
    }
  }
}

// --model=precise: the sheet names its model, and a day of one crossing
// shows its one time beside the mark of the sun above.
TEST(SheetCommand, ThePreciseModelNamesItselfAndItsDaysOfOneCrossing) {
  const std::vector<std::string> longyearbyen = {"sheet",
                                                 "--output=sheet.html",
                                                 "--town=LONGYEARBYEN",
                                                 "--longitude=15.3900",
                                                 "--latitude=78.1312",
                                                 "--zone=Arctic/Longyearbyen",
                                                 "--year=2001"};
  std::vector<std::string> precise = longyearbyen;
  precise.push_back("--model=precise");
  // Both runs write to "sheet.html", but each into the map of its own SheetRun, so neither
  // overwrites the other. They differ only in --model.
  const SheetRun classic = runSunrise(longyearbyen), exact = runSunrise(precise);
  ASSERT_EQ(classic.status, 0) << classic.err;
  ASSERT_EQ(exact.status, 0) << exact.err;
  const std::string& html = exact.files.at("sheet.html");
  EXPECT_NE(html.find("The precise model"), std::string::npos);
  // Looks for the shorter phrase without "The", so that a mention in the middle of a sentence
  // would be found too.
  EXPECT_EQ(classic.files.at("sheet.html").find("precise model"), std::string::npos);
  // 20 April: the rise at 01:50:47, then the sun above.
  EXPECT_NE(html.find("01:50:47"), std::string::npos);
  // The classic run must lack this time, which shows that it comes from the model and not from
  // something both sheets print.
  EXPECT_EQ(classic.files.at("sheet.html").find("01:50:47"), std::string::npos);
  EXPECT_NE(html.find("beside a time: it stays above after that sunrise"), std::string::npos);
}

// The words of a text that are English words of the sheet's and the
// chart's texts (letters a to z between other characters of ASCII), in small
// letters.
std::vector<std::string> englishWordsIn(const std::string& text) {
  static const std::set<std::string> english = {
      "the",    "sun",        "degrees", "below",  "above",       "horizon",  "clock",
      "clocks", "known",      "leap",    "within", "after",       "accuracy", "while",
      "where",  "summertime", "spread",  "taken",  "millisecond", "published"};
  std::vector<std::string> found;
  std::string word;
  // A character beyond ASCII next to the word (a letter of another script,
  // the apostrophe of "l\u2019horizon") makes it none of these.
  bool apart = true;  // nothing beyond ASCII before the word
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const auto c = static_cast<unsigned char>(i < text.size() ? text[i] : ' ');
    if (std::isalpha(c) != 0) {
      word += static_cast<char>(std::tolower(c));
      continue;
    }
    if (!word.empty() && apart && c < 0x80 && english.count(word) != 0) found.push_back(word);
    word.clear();
    apart = c < 0x80;
  }
  return found;
}

// The sheet, the chart and the calendar of a precise year after the known
// clocks, at an altitude that has no name, for a typed clock with Europe's
// summertime: every text reaches them in the language (the model, its
// accuracy with its figures, the altitude's meaning, the chart's clock and
// dates), and in English the sentences as they always were.
TEST(SheetCommand, NoEnglishWordIsLeftOnATranslatedSheetChartOrCalendar) {
  struct Case {
    const char* language;
    std::vector<std::string> words;  // on them, the first in the calendar too
  };
  const Case cases[] = {
      {"en",
       {"the sun's centre 0.5 degrees below the horizon", "-0.5\u00b0: the sun's centre",
        "By 2030 the extrapolation's spread (3 s", "UTC+1, summertime"}},
      {"de",
       {"0,5\u00b0 unter dem Horizont", "-0,5\u00b0: der Sonnenmittelpunkt", "Bis 2030", "0,02 s",
        "UTC+1, Sommerzeit", "20. M\u00e4rz"}},
      {"es",
       {"0,5\u00b0 bajo el horizonte", "Para 2030", "UTC+1, horario de verano", "20 de marzo"}},
      {"fr",
       {"0,5\u00b0 sous l\u2019horizon", "-0,5\u00b0 : le centre du Soleil", "D\u2019ici 2030",
        "UTC+1, heure d\u2019\u00e9t\u00e9"}},
      {"pt", {"0,5\u00b0 abaixo do horizonte", "At\u00e9 2030", "UTC+1, hora de ver\u00e3o"}},
      {"pl", {"0,5\u00b0 pod horyzontem", "Do 2030 r.", "UTC+1, czas letni"}},
      {"hi", {"0.5\u00b0 \u0928\u0940\u091a\u0947", "2030 \u0924\u0915"}},
      {"ar", {"\u0660\u066b\u0665\u00b0", "\u0662\u0660\u0663\u0660"}},
  };
  const std::vector<std::string> place = {
      "--town=Ort",       "--longitude=8.3200", "--latitude=47.2200", "--time-zone=1",
      "--summertime=yes", "--year=2030",        "--model=precise",    "--altitude=-0.5"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    std::string texts;
    for (const char* command : {"sheet", "chart"}) {
      std::vector<std::string> line = {command, "--output=out.pdf",
                                       std::string("--lang=") + c.language};
      line.insert(line.end(), place.begin(), place.end());
      const SheetRun r = runSunrise(line);
      ASSERT_EQ(r.status, 0) << r.err;
      platform_test::TempFolder folder;
      platform_test::writeFile(folder / "out.pdf", r.files.at("out.pdf"));
      ASSERT_TRUE(
          render_test::runTool({"pdftotext", "-raw", folder / "out.pdf", "-"}, folder / "text"));
      std::string text = platform_test::fileBytes(folder / "text");
      // The lines as one text: a sentence may wrap.
      std::replace(text.begin(), text.end(), '\n', ' ');
      if (std::string_view(command) == "sheet") {
        EXPECT_EQ(sheet_test::pdfWords(r.files.at("out.pdf")).size(), 1u);  // one page
      }
      texts += text + " ";
    }
    // The calendar's titles and descriptions, their folded lines joined and
    // their commas unescaped.
    std::vector<std::string> line = {"export", "--format=ics", "--output=out.ics",
                                     std::string("--lang=") + c.language};
    line.insert(line.end(), place.begin(), place.end());
    const SheetRun calendar = runSunrise(line);
    ASSERT_EQ(calendar.status, 0) << calendar.err;
    std::string ics = calendar.files.at("out.ics");
    for (std::size_t fold; (fold = ics.find("\r\n ")) != std::string::npos;) ics.erase(fold, 3);
    for (std::size_t comma; (comma = ics.find("\\,")) != std::string::npos;) ics.erase(comma, 1);
    EXPECT_NE(ics.find(c.words.front()), std::string::npos) << c.words.front();
    texts += ics;
    for (const std::string& words : c.words)
      EXPECT_NE(texts.find(words), std::string::npos) << words;
    if (std::string_view(c.language) == "en") continue;
    const std::vector<std::string> left = englishWordsIn(texts);
    EXPECT_TRUE(left.empty()) << "\"" << left.front() << "\" among " << left.size();
  }
}

// The capital extension also shows that the format is recognised whatever the case of its letters.
TEST(SheetCommand, APngOfThePageOnThePaperAsked) {
  for (const char* paper : {"--paper=a4", "--paper=letter"}) {
    std::vector<std::string> line = {"sheet", "--output=sheet.PNG", paper};
    line.insert(line.end(), requests[0].place.begin(), requests[0].place.end());
    const SheetRun r = runSunrise(line);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string& png = r.files.at("sheet.PNG");
    // A PNG starts with an 8-byte signature, and its first chunk holds the width in bytes 16 to 19
    // and the height in bytes 20 to 23. Shorter data could not be read below.
    ASSERT_GT(png.size(), 24u);
    // Byte 0 of the signature is not a letter, so the name starts at byte 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The height is stored with its high byte first, and its two low bytes are enough here: 1754
    // is 6 * 256 + 218. Without the casts, a plain char that is signed would turn 218 into a
    // negative number and spoil the sum.
    const auto height =
        (static_cast<unsigned char>(png[22]) << 8) | static_cast<unsigned char>(png[23]);
    EXPECT_EQ(height, std::string_view(paper) == "--paper=a4" ? 1754 : 1605) << paper;
  }
}

// Three towns saved as SAVE saves them, 46 bytes each.
std::string townFile() {
  auto record = [](std::string name, std::string longitude, std::string latitude,
                   std::string zone) {
    bool complete = false;
    // The conversion comes before the padding because resize counts bytes: ZÜRICH has 7 bytes in
    // UTF-8 but 6 in code page 850. Padded first, it would shrink afterwards and shift the fields
    // behind it by one.
    name = platform::cp850Of(name, complete);
    name.resize(21, ' ');
    longitude.resize(10, ' ');
    latitude.resize(10, ' ');
    zone.resize(5, ' ');
    return name + longitude + latitude + zone;
  };
  // The order gives the numbers: Zürich is town 1, Sydney town 2 at byte 46, Tromsø town 3 at byte
  // 92. The tests below cut records out by these offsets.
  return record("ZÜRICH", "8.3200", "47.2200", "1") +
         record("SYDNEY", "151.1236", "-33.5200", "10") +
         record("TROMSØ", "18.5719", "69.3858", "1");
}

// The words of a page with their places, in reading order; without the
// page number at the foot's right.
std::vector<std::string> placedWords(const sheet_test::Page& page, bool withPageNumber) {
  std::vector<std::string> words;
  for (const sheet_test::Word& w : page.words) {
    // yMin grows downwards, so this picks the words in the lowest 40 units of the page and in its
    // right half.
    const bool pageNumber = w.yMin > page.height - 40 && w.xMin > page.width / 2;
    if (pageNumber && !withPageNumber) continue;
    char place[48];
    // Zero padding to a fixed width makes the sort of the texts agree with the order of the
    // numbers: 72.5 becomes "00072.50" and comes before "00100.00". The vertical place stands
    // first, so words sort line by line and then from the left.
    std::snprintf(place, sizeof place, "%08.2f %08.2f ", w.yMin, w.xMin);
    words.push_back(place + w.text);
  }
  // Sorting makes the comparison independent of the order in which the PDF draws its words.
  std::sort(words.begin(), words.end());
  return words;
}

// The words on the line of the word `first`, from the left.
std::string lineOf(const sheet_test::Page& page, const std::string& first) {
  // A word that is not on the page leaves y at -1, above the page, so the result is normally
  // empty. If the word occurs more than once, the last occurrence decides the line.
  double y = -1;
  for (const sheet_test::Word& w : page.words)
    if (w.text == first) y = w.y();
  std::vector<std::pair<double, std::string>> words;
  // Places less than one unit apart count as the same line, which allows for small differences
  // between words of one row.
  for (const sheet_test::Word& w : page.words)
    if (std::fabs(w.y() - y) < 1) words.push_back({w.xMin, w.text});
  // The pairs sort by their horizontal place first, so the text reads from the left.
  std::sort(words.begin(), words.end());
  std::string text;
  for (const auto& w : words) text += (text.empty() ? "" : " ") + w.second;
  return text;
}

TEST(SheetCommand, TheBookletHoldsTheContentsAndTheSheetsAsMadeOneByOne) {
  platform_test::TempFolder folder;
  const std::string path = folder / "towns";
  platform_test::writeFile(path, townFile());
  platform::PosixStorage storage;
  const std::vector<std::string> options = {"--town-file=" + path, "--year=2026",
                                            "--summertime=yes"};
  std::vector<std::string> line = {"sheet", "--all", "--output=booklet.pdf", "--jobs=3"};
  line.insert(line.end(), options.begin(), options.end());
  const SheetRun all = runSunrise(line, &storage);
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.err, "");  // no terminal: no progress line
  const std::vector<sheet_test::Page> pages = sheet_test::pdfWords(all.files.at("booklet.pdf"));
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(lineOf(pages[0], "ZÜRICH"), "ZÜRICH 8.3200 47.2200 time zone 1 2");
  EXPECT_EQ(lineOf(pages[0], "SYDNEY"), "SYDNEY 151.1236 -33.5200 time zone 10 3");
  EXPECT_EQ(lineOf(pages[0], "TROMSØ"), "TROMSØ 18.5719 69.3858 time zone 1 4");
  // The contents name the file, the year and the altitude of every sheet.
  EXPECT_EQ(lineOf(pages[0], "Contents:"), "Contents: " + path +
                                               " 2026 \u00b7 sunrise and sunset \u00b7 "
                                               "altitude 0.002444\u00b0");
  const char* names[] = {"ZÜRICH", "SYDNEY", "TROMSØ"};
  for (std::size_t i = 0; i < 3; ++i) {
    const SheetRun one =
        runSunrise({"sheet", "--output=one.pdf", std::string("--saved=") + names[i],
                    "--town-file=" + path, "--year=2026", "--summertime=yes"},
                   &storage);
    ASSERT_EQ(one.status, 0) << one.err;
    const std::vector<sheet_test::Page> alone = sheet_test::pdfWords(one.files.at("one.pdf"));
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(placedWords(pages[i + 1], false) == placedWords(alone[0], true)) << names[i];
    EXPECT_EQ(lineOf(pages[i + 1], "page"), "Made with sunrise " + std::string(programVersion()) +
                                                " on 2026-12-25 page " + std::to_string(i + 2));
  }
  // One thread or many: the same document, byte for byte.
  line[3] = "--jobs=1";
  const SheetRun single = runSunrise(line, &storage);
  ASSERT_EQ(single.status, 0) << single.err;
  EXPECT_TRUE(single.files.at("booklet.pdf") == all.files.at("booklet.pdf"));
}

// A device or a named pipe gets a PDF, the booklet and a single sheet
// alike, whatever its name.
TEST(SheetCommand, ADeviceOrAPipeGetsAPdf) {
  platform_test::TempFolder folder;
  const std::string path = folder / "towns";
  platform_test::writeFile(path, townFile());
  platform::PosixStorage storage;
  const std::vector<std::string> lines[] = {
      {"sheet", "--all", "--output=/dev/null", "--town-file=" + path, "--year=2026"},
      {"sheet", "--output=/dev/null", "--saved=SYDNEY", "--town-file=" + path, "--year=2026"},
  };
  for (const std::vector<std::string>& line : lines) {
    SCOPED_TRACE(line[1]);
    const SheetRun r = runSunrise(line, &storage);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.files.count("/dev/null"), 1u);
    EXPECT_TRUE(r.files.at("/dev/null").starts_with("%PDF-"));
  }
}

// The booklet's title and its contents name the town file as its name is
// written, in UTF-8: not as if the name were a town's code page 850.
TEST(SheetCommand, TheBookletNamesItsTownFileInUtf8) {
  platform_test::TempFolder folder;
  const std::string path = folder / "St\u00e4dte";
  platform_test::writeFile(path, townFile());
  platform::PosixStorage storage;
  const SheetRun r = runSunrise(
      {"sheet", "--all", "--output=b.pdf", "--town-file=" + path, "--year=2026"}, &storage);
  ASSERT_EQ(r.status, 0) << r.err;
  platform_test::writeFile(folder / "b.pdf", r.files.at("b.pdf"));
  ASSERT_TRUE(render_test::runTool({"pdfinfo", folder / "b.pdf"}, folder / "info"));
  const std::string info = platform_test::fileBytes(folder / "info");
  EXPECT_NE(info.find("Title:           " + path + "\n"), std::string::npos) << info;
  const std::vector<sheet_test::Page> pages = sheet_test::pdfWords(r.files.at("b.pdf"));
  ASSERT_FALSE(pages.empty());
  std::string contents;
  for (const sheet_test::Word& w : pages[0].words) contents += w.text + " ";
  EXPECT_NE(contents.find(path), std::string::npos) << contents;
}

// The booklet in the reader's language: its contents with each town's
// clock, their bookmark and page numbers as its sheets.
TEST(SheetCommand, TheBookletsContentsAreInTheSheetsLanguage) {
  platform_test::TempFolder folder;
  const std::string path = folder / "towns";
  platform_test::writeFile(path, townFile());
  platform::PosixStorage storage;
  const SheetRun all =
      runSunrise({"sheet", "--all", "--output=booklet.pdf", "--town-file=" + path, "--year=2026"},
                 &storage, {{"LANG", "de_CH.UTF-8"}});
  ASSERT_EQ(all.status, 0) << all.err;
  const std::string& pdf = all.files.at("booklet.pdf");
  const std::vector<sheet_test::Page> pages = sheet_test::pdfWords(pdf);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(lineOf(pages[0], "Inhalt:"),
            "Inhalt: " + path +
                " 2026 \u00b7 Sonnenaufgang und Sonnenuntergang \u00b7 Sonnenh\u00f6he "
                "0,002444\u00b0");
  EXPECT_EQ(lineOf(pages[0], "Seite"), "Seite 1");
  EXPECT_EQ(lineOf(pages[0], "ZÜRICH"), "ZÜRICH 8.3200 47.2200 Zeitzone 1 2");
  const sheet_test::Navigation ways = sheet_test::pdfNavigation(pdf);
  ASSERT_FALSE(ways.outline.empty());
  EXPECT_EQ(ways.outline.front(), (sheet_test::Bookmark{"Inhalt", 1}));
  EXPECT_NE(lineOf(pages[1], "Legende"), "");
}

// On a page read from right to left a town's coordinates keep their signs
// in front: a bare "-33.5200" amid Arabic words shows as "33.5200-".
TEST(SheetCommand, TheBookletsCoordinatesKeepTheirSignsFromRightToLeft) {
  platform_test::TempFolder folder;
  const std::string path = folder / "towns";
  platform_test::writeFile(path, townFile());
  platform::PosixStorage storage;
  const SheetRun all = runSunrise(
      {"sheet", "--all", "--output=booklet.pdf", "--town-file=" + path, "--year=2026", "--lang=ar"},
      &storage);
  ASSERT_EQ(all.status, 0) << all.err;
  const std::vector<sheet_test::Page> pages = sheet_test::pdfWords(all.files.at("booklet.pdf"));
  ASSERT_EQ(pages.size(), 4u);
  const std::string sydney = lineOf(pages[0], "SYDNEY");
  EXPECT_NE(sydney.find("151.1236 -33.5200"), std::string::npos) << sydney;
  EXPECT_EQ(sydney.find("33.5200-"), std::string::npos) << sydney;
}

// A town whose zone the companion of zones names gets the zone's clock in
// the booklet, as its sheet alone does with --saved.
TEST(SheetCommand, TheBookletTakesEachTownsZone) {
  platform_test::TempFolder folder;
  const std::string path = folder / "towns";
  const std::string towns = townFile();
  platform_test::writeFile(path, towns);
  // Bytes 46 to 91 are Sydney's record, town 2. The line must carry exactly these bytes, since a
  // line that no longer fits its town is ignored.
  platform_test::writeFile(path + std::string(townZonesSuffix),
                           townZoneLine(2, towns.substr(46, 46), "Australia/Sydney"));
  platform::PosixStorage storage;
  const SheetRun all = runSunrise(
      {"sheet", "--all", "--output=booklet.pdf", "--town-file=" + path, "--year=2026"}, &storage);
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.err, "");
  const std::vector<sheet_test::Page> pages = sheet_test::pdfWords(all.files.at("booklet.pdf"));
  ASSERT_EQ(pages.size(), 4u);
  // Zürich has no line in the companion and keeps its saved time zone, while Sydney's row shows
  // the name of its zone instead.
  EXPECT_EQ(lineOf(pages[0], "ZÜRICH"), "ZÜRICH 8.3200 47.2200 time zone 1 2");
  EXPECT_EQ(lineOf(pages[0], "SYDNEY"), "SYDNEY 151.1236 -33.5200 Australia/Sydney 3");
  const SheetRun one = runSunrise(
      {"sheet", "--output=one.pdf", "--saved=SYDNEY", "--town-file=" + path, "--year=2026"},
      &storage);
  ASSERT_EQ(one.status, 0) << one.err;
  const std::vector<sheet_test::Page> alone = sheet_test::pdfWords(one.files.at("one.pdf"));
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_TRUE(placedWords(pages[2], false) == placedWords(alone[0], true));
  // The zone's summertime: Sydney's clocks go back in April.
  EXPECT_NE(lineOf(alone[0], "April:"), "");
}

// A refused town's fields reach the terminal as the file's code page 850
// read as text, never as raw bytes: 0x9B alone is the escape introducer of
// 8-bit terminals.
TEST(SheetCommand, ATownTheWindowWouldRefuseIsNamedAndLeftOut) {
  struct Case {
    std::string longitude, latitude, complaint;
  };
  const Case cases[] = {
      {"200.0000  ", "47.0000   ",
       "Please input a longitude from -180 to 180 degrees (west negative)!"},
      {"8.0000    ",
       "\x9b"
       "2J       ",
       "The latitude \"\u00f82J\" is no number. Please input the latitude as a number "
       "alone!"},
  };
  for (const Case& c : cases) {
    platform_test::TempFolder folder;
    const std::string path = folder / "towns";
    std::string bad = "NOWHERE";
    bad.resize(21, ' ');
    bad += c.longitude + c.latitude + "1    ";
    platform_test::writeFile(path, townFile().substr(0, 46) + bad);
    platform::PosixStorage storage;
    const SheetRun r = runSunrise(
        {"sheet", "--all", "--output=b.pdf", "--town-file=" + path, "--year=2026"}, &storage);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "sunrise: town 2 of " + path + ", NOWHERE: " + c.complaint + "\n");
    ASSERT_EQ(r.files.count("b.pdf"), 1u);
    EXPECT_EQ(sheet_test::pdfWords(r.files.at("b.pdf")).size(), 2u);  // the contents and Zürich
  }
}

TEST(SheetCommand, RefusesWhatCannotBeMade) {
  const std::vector<std::string> place = requests[0].place;
  struct Case {
    std::vector<std::string> args;
    std::string complaint;
  };
  // Each case has one thing wrong, so it fixes which complaint comes. The first has no arguments
  // of its own: a complete place but no --output.
  const Case cases[] = {
      {{}, "sheet needs --output=FILE.pdf, FILE.html or FILE.png"},
      {{"--output=sheet.svg"}, "--output must name a .pdf, .html or .png file, not 'sheet.svg'"},
      {{"--output=s.pdf", "--paper=a5"}, "--paper must be a4 or letter, not 'a5'"},
      {{"--output=s.pdf", "--jobs=2"}, "--jobs is for --all"},
      {{"--output=s.pdf", "--all", "--jobs=0"}, "--jobs must be a number from 1 to 256, not '0'"},
      {{"--output=s.html", "--all"}, "--all makes a booklet: --output must name a .pdf file"},
      {{"--output=s.pdf", "--all", "--saved=X"},
       "--all takes every town of the town file: leave out --saved"},
      {{"--output=s.pdf", "--all", "--town=X"},
       "--all takes every town of the town file: leave out --town"},
      {{"--output=s.pdf", "--all", "--zone=Europe/Zurich"},
       "--all takes each town's own time zone: leave out --zone"},
      {{"--output=s.pdf", "--all", "--town-file=/nonexistent/towns"},
       "the town file /nonexistent/towns is not there"},
      {{"--output=s.pdf", "--year=1582"},
       "sheet takes the years 1583 to 9999 (the Gregorian calendar's), not 1582"},
  };
  platform::PosixStorage storage;
  for (const Case& c : cases) {
    // The place first, so that an option of the case (--year) comes after it.
    std::vector<std::string> line = {"sheet"};
    // A case with --all gets no place, for its --town would itself be refused and hide the
    // complaint under test.
    if (std::find(c.args.begin(), c.args.end(), "--all") == c.args.end())
      line.insert(line.end(), place.begin(), place.end());
    line.insert(line.end(), c.args.begin(), c.args.end());
    const SheetRun r = runSunrise(line, &storage);
    EXPECT_EQ(r.status, 2) << c.complaint;
    EXPECT_EQ(r.err, "sunrise: " + c.complaint + "\nTry 'sunrise sheet --help' for the options.\n");
    // Whatever is refused must be refused before anything is written.
    EXPECT_TRUE(r.files.empty()) << c.complaint;
  }
}

// A name keeps every letter it was typed with on each new output: the sheet
// as a PDF page and a web page, the exports and the calendar; the printed
// table, whose code page lacks two of them, names them.
TEST(SheetCommand, ANameAsTypedReachesEveryNewOutput) {
  const std::string name = "Łódź";
  const std::vector<std::string> place = {"--town=" + name, "--longitude=19.2720",
                                          "--latitude=51.4636", "--zone=Europe/Warsaw",
                                          "--year=2026"};
  struct Case {
    std::vector<std::string> line;
    std::string file;
  };
  const Case cases[] = {
      {{"sheet", "-o", "s.pdf"}, "s.pdf"},
      {{"sheet", "-o", "s.html"}, "s.html"},
      {{"export", "-f", "json", "-o", "e.json"}, "e.json"},
      {{"export", "-f", "ics", "-o", "e.ics"}, "e.ics"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> line = c.line;
    line.insert(line.end(), place.begin(), place.end());
    const SheetRun r = runSunrise(line);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.files.count(c.file), 1u);
    const std::string& bytes = r.files.at(c.file);
    if (c.file.ends_with(".pdf")) {
      const std::vector<sheet_test::Page> pages = sheet_test::pdfWords(bytes);
      ASSERT_FALSE(pages.empty());
      EXPECT_TRUE(std::any_of(pages[0].words.begin(), pages[0].words.end(),
                              [&](const sheet_test::Word& w) { return w.text == name; }));
    } else {
      EXPECT_NE(bytes.find(name), std::string::npos);
    }
    EXPECT_EQ(bytes.find("Lodz"), std::string::npos);
    EXPECT_EQ(bytes.find("L?d?"), std::string::npos);
  }
  std::vector<std::string> print = {"print"};
  print.insert(print.end(), place.begin(), place.end());
  const SheetRun printed = runSunrise(print);
  EXPECT_EQ(printed.status, 2);
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(printed.err,
            "sunrise: Ł and ź have no place in the printed table's code page\n"
            "Try 'sunrise print --help' for the options.\n");
}

}  // namespace
