// A page drawn with its own fonts alone looks as drawn with every font
// installed: the sheet and the chart as pictures, pixel for pixel, and the
// sheet's PDF with the same fonts and the same text, for towns named in
// Latin, Greek, Cyrillic, Thai (which the sheet's own fonts lack),
// Devanagari and Arabic letters and one no installed font has, in every
// language of the catalogs.
#include "render/module/page_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "output/year_sheet.h"
#include "render/module/chart_image.h"
#include "render/module/document_catalogs.h"
#include "render/module/sheet_pdf.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"
#include "tests/render/png_picture.h"
#include "tests/render/sheet_requests.h"

namespace {

struct Drawn {
  std::string sheetPng, chartPng, sheetPdf;
};

Drawn drawn(const sheet_test::Computed& year, const std::string& town,
            const DocumentLanguage& language, render::PageFonts fonts) {
  render::choosePageFonts(fonts);
  SheetMaking making;
  making.version = "1.0";
  making.date = "2026-12-25";
  making.language = &language;
  ExportTable table = year.table;
  table.place.name = town;
  const YearSheet sheet = yearSheet(table, making);
  render::ChartData chart = year.chart;
  chart.town = town;
  chart.language = language;
  Drawn d;
  d.sheetPng = render::sheetImage(sheet, render::SheetFormat::png, render::Paper::a4, 1240, 0);
  d.chartPng = render::chartImage(chart, render::ImageFormat::png, 1600);
  d.sheetPdf = render::sheetImage(sheet, render::SheetFormat::pdf, render::Paper::a4, 0, 0);
  render::choosePageFonts(render::PageFonts::ofItsFamilies);
  return d;
}

// The first pixel, row by row, where the two pictures differ, or "".
std::string firstDifferentPixel(const std::string& png, const std::string& reference) {
  const render_test::Picture picture(png), wanted(reference);
  if (!picture.valid() || !wanted.valid()) return "not a picture";
  if (picture.width() != wanted.width()) return "not as wide";
  const std::string a = picture.pixels(), b = wanted.pixels();
  if (a.size() != b.size()) return "not as high";
  for (std::size_t i = 0; i < a.size(); i += 4)
    if (a.compare(i, 4, b, i, 4) != 0) {
      const std::size_t pixel = i / 4, width = static_cast<std::size_t>(picture.width());
      return "x " + std::to_string(pixel % width) + ", y " + std::to_string(pixel / width);
    }
  return "";
}

// The first line where two texts differ, with its number, or "".
std::string firstDifferentLine(const std::string& text, const std::string& reference) {
  std::size_t at = 0, number = 1;
  while (at < text.size() || at < reference.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::size_t wantedEnd = std::min(reference.find('\n', at), reference.size());
    if (end != wantedEnd || text.compare(at, end - at, reference, at, end - at) != 0)
      return "line " + std::to_string(number) + ": " + text.substr(at, end - at);
    at = end + 1;
    ++number;
  }
  return "";
}

// What pdffonts and pdftotext read of a PDF document.
std::string fontsAndText(const std::string& pdf, const platform_test::TempFolder& folder) {
  const std::string path = folder.path() + "/sheet.pdf";
  platform_test::writeFile(path, pdf);
  const std::string fonts = folder.path() + "/fonts.txt", text = folder.path() + "/text.txt";
  if (!render_test::runTool({"pdffonts", path}, fonts) ||
      !render_test::runTool({"pdftotext", "-layout", path, "-"}, text))
    return "unreadable";
  return platform_test::fileBytes(fonts) + platform_test::fileBytes(text);
}

TEST(PageFonts, APageInItsOwnFontsLooksAsInEveryFontInstalled) {
  struct Case {
    const char* request;
    const char* town;  // UTF-8
    const char* language;
  };
  const Case cases[] = {
      {"zurich", "Zürich", "en"},          {"reference", "REFERENCE TOWN", "en"},
      {"zurich", "Αθήνα", "en"},           {"zurich", "Москва", "de"},
      {"singapore", "กรุงเทพมหานคร", "en"}, {"singapore", "東京", "fr"},
      {"tromso", "Tromsø", "es"},          {"reykjavik-civil", "Reykjavík", "pl"},
      {"sydney", "São Paulo", "pt"},       {"singapore", "नई दिल्ली", "hi"},
      {"zurich", "Zürich", "hi"},          {"apia", "القاهرة", "ar"},
      {"zurich", "Zürich", "ar"},
  };
  const platform_test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.town) + ", " + c.language);
    const sheet_test::Computed year = sheet_test::computed(sheet_test::request(c.request));
    const DocumentLanguage language = render::documentLanguage(c.language, {SUNRISE_CATALOGS});
    const Drawn own = drawn(year, c.town, language, render::PageFonts::ofItsFamilies);
    const Drawn all = drawn(year, c.town, language, render::PageFonts::allInstalled);
    EXPECT_EQ(firstDifferentPixel(own.sheetPng, all.sheetPng), "") << "the sheet";
    EXPECT_EQ(firstDifferentPixel(own.chartPng, all.chartPng), "") << "the chart";
    EXPECT_EQ(
        firstDifferentLine(fontsAndText(own.sheetPdf, folder), fontsAndText(all.sheetPdf, folder)),
        "")
        << "the sheet's fonts and text";
  }
}

}  // namespace
