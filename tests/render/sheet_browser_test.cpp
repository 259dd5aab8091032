// The web page of the year sheet in a real browser: Debian's chromium,
// headless, prints it to PDF (on one page of Letter and of A4, holding
// every time of the year) and takes a screenshot. Skipped when chromium is
// not installed (tools/ensure-packages installs it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "output/export_text.h"
#include "output/sheet_html.h"
#include "render/module/chart_image.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"
#include "tests/render/sheet_requests.h"

namespace {

constexpr const char* browser = "/usr/bin/chromium";
// A bound on each run: a browser that hangs fails the test instead.
constexpr const char* browserSeconds = "90";

// Runs the browser on the page with standard output and error into `log`;
// true when it exited with 0.
bool runBrowser(const std::vector<std::string>& options, const std::string& page,
                const platform_test::TempFolder& folder) {
  std::vector<std::string> arguments = {
      "timeout",        browserSeconds,         browser,
      "--headless",     "--no-sandbox",         "--disable-gpu",
      "--no-first-run", "--disable-extensions", "--user-data-dir=" + (folder / "profile")};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("file://" + page);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = folder / "browser.log";
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How often each clock time of the export stands in the sheet.
std::map<std::string, int> exportClocks(const ExportTable& table) {
  std::map<std::string, int> clocks;
  for (const ExportDay& d : table.days) {
    if (d.times.crossing != SunCrossing::crosses) continue;
    for (const std::string& iso :
         {isoLocalTime(d.date, d.times.riseSeconds, d.times.riseOffsetSeconds),
          isoLocalTime(d.date, d.times.setSeconds, d.times.setOffsetSeconds)})
      ++clocks[iso.substr(iso.find('T') + 1, 8)];
  }
  return clocks;
}

std::map<std::string, int> textClocks(const std::string& text) {
  std::map<std::string, int> clocks;
  auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  for (std::size_t i = 0; i + 8 <= text.size(); ++i) {
    if (digit(i) && digit(i + 1) && text[i + 2] == ':' && digit(i + 3) && digit(i + 4) &&
        text[i + 5] == ':' && digit(i + 6) && digit(i + 7)) {
      ++clocks[text.substr(i, 8)];
      i += 7;
    }
  }
  return clocks;
}

std::string pdfInfo(const std::string& pdf, const platform_test::TempFolder& folder) {
  if (!render_test::runTool({"pdfinfo", pdf}, folder / "info")) return "";
  return platform_test::fileBytes(folder / "info");
}

TEST(SheetBrowser, PrintsOnOnePageWithEveryTimeAndShowsOnTheScreen) {
  if (!std::filesystem::exists(browser))
    GTEST_SKIP() << browser << " is not installed (Debian's package chromium): no browser test";
  for (const char* id : {"zurich", "reykjavik-civil", "sydney"}) {
    SCOPED_TRACE(id);
    const sheet_test::Computed year = sheet_test::computed(sheet_test::request(id));
    SheetMaking making;
    making.version = "1.0";
    making.date = "2026-12-25";
    const std::string html = sheetHtml(yearSheet(year.table, making),
                                       render::chartImage(year.chart, render::ImageFormat::svg));
    platform_test::TempFolder folder;
    platform_test::writeFile(folder / "sheet.html", html);
    // The same page on A4: the paper a browser in Europe prints on.
    std::string a4 = html;
    a4.insert(a4.find("</head>"), "<style>@page { size: A4; }</style>\n");
    platform_test::writeFile(folder / "sheet-a4.html", a4);
    struct Paper {
      const char* page;
      const char* size;
    };
    for (const Paper& paper :
         {Paper{"sheet.html", "612 x 792 pts (letter)"}, Paper{"sheet-a4.html", "(A4)"}}) {
      const std::string pdf = folder / (std::string(paper.page) + ".pdf");
      ASSERT_TRUE(runBrowser({"--no-pdf-header-footer", "--print-to-pdf=" + pdf},
                             folder / paper.page, folder))
          << platform_test::fileBytes(folder / "browser.log");
      const std::string info = pdfInfo(pdf, folder);
      EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << paper.page << "\n" << info;
      EXPECT_NE(info.find(paper.size), std::string::npos) << info;
      ASSERT_TRUE(render_test::runTool({"pdftotext", pdf, "-"}, folder / "text"));
      EXPECT_EQ(textClocks(platform_test::fileBytes(folder / "text")), exportClocks(year.table))
          << paper.page;
    }
    const std::string shot = folder / "sheet.png";
    ASSERT_TRUE(runBrowser({"--hide-scrollbars", "--window-size=1280,2000", "--screenshot=" + shot},
                           folder / "sheet.html", folder))
        << platform_test::fileBytes(folder / "browser.log");
    const std::string png = platform_test::fileBytes(shot);
    ASSERT_GT(png.size(), 10000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
}

}  // namespace
