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
  std::vector<std::string> arguments = {"timeout",
                                        browserSeconds,
                                        browser,
                                        "--headless",
                                        "--disable-gpu",
                                        "--disable-quic",
                                        "--no-first-run",
                                        "--disable-extensions",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--user-data-dir=" + (folder / "profile")};
  // Chromium's sandbox refuses to start as root, and only there is it left out.
  if (geteuid() == 0) arguments.push_back("--no-sandbox");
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

// What the page's own layout says on a phone's screen, measured by a script
// the test adds to a copy of the page (the page itself has none): a line
// for each fault, then "done".
constexpr std::string_view layoutProbe = R"(<script>
addEventListener('load', () => {
  const faults = [];
  const near = 0.5;
  const box = e => e.getBoundingClientRect();
  // Where a time's letters are, beyond its element's box if they overflow it.
  const letters = e => { const r = document.createRange(); r.selectNodeContents(e);
                         return r.getBoundingClientRect(); };
  const cells = [...document.querySelectorAll('table.year th, table.year td')];
  const boxes = cells.map(box);
  for (let i = 0; i < boxes.length; ++i)
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i], b = boxes[j];
      if (Math.min(a.right, b.right) - Math.max(a.left, b.left) > near &&
          Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > near)
        faults.push('overlap ' + cells[i].textContent + ' | ' + cells[j].textContent);
    }
  const scroller = document.querySelector('div.year');
  const times = [...document.querySelectorAll('table.year td span, table.year td small')];
  const within = (t) => {
    const r = letters(t), c = box(t.closest('td'));
    return r.left >= c.left - near && r.right <= c.right + near;
  };
  for (const t of times)
    if (!within(t)) faults.push('outside its cell ' + t.textContent);
  if (document.documentElement.scrollWidth > innerWidth + near)
    faults.push('the page is wider than the screen');
  if (getComputedStyle(scroller).overflowX !== 'auto') faults.push('the year does not scroll');
  // Every time can be scrolled to: clear of the day column held at the left.
  const screen = box(scroller);
  for (const t of times) {
    scroller.scrollLeft = 0;
    const dayRight = box(t.closest('tr').querySelector('th')).right;
    const r = letters(t);
    scroller.scrollLeft = r.left - dayRight - 4;
    const seen = letters(t);
    if (seen.left < box(t.closest('tr').querySelector('th')).right - near ||
        seen.right > screen.right + near)
      faults.push('out of reach ' + t.textContent);
  }
  faults.push('width ' + innerWidth);
  faults.push('times ' + times.length);
  faults.push('done');
  const pre = document.createElement('pre');
  pre.id = 'verdict';
  pre.textContent = '\n' + faults.join('\n') + '\n';
  document.body.append(pre);
});
</script>
)";

// Headless chromium lays a page out at least 500 pixels wide: the phone's
// screen is a frame of its width, whose verdict the outer page copies.
constexpr std::string_view phoneFrame = R"(<!DOCTYPE html>
<html><body style="margin:0"><iframe id="phone" src="phone.html"
 style="width:390px;height:844px;border:0"></iframe><script>
document.getElementById('phone').addEventListener('load', () => {
  const verdict = document.getElementById('phone').contentDocument.getElementById('verdict');
  const pre = document.createElement('pre');
  pre.id = 'verdict';
  pre.textContent = verdict ? verdict.textContent : '\nno verdict\n';
  document.body.append(pre);
});
</script></body></html>
)";

// The verdict's lines from the dumped page.
std::vector<std::string> verdictLines(const std::string& dom) {
  std::vector<std::string> lines;
  const std::size_t start = dom.find("<pre id=\"verdict\">");
  if (start == std::string::npos) return lines;
  const std::size_t end = dom.find("</pre>", start);
  std::string text = dom.substr(start, end - start);
  for (std::size_t at = text.find('\n'); at != std::string::npos;) {
    const std::size_t next = text.find('\n', at + 1);
    if (next == std::string::npos) break;
    if (next > at + 1) lines.push_back(text.substr(at + 1, next - at - 1));
    at = next;
  }
  return lines;
}

TEST(SheetBrowser, OnAPhoneNoCellsOverlapAndEveryTimeIsWithinReach) {
  if (!std::filesystem::exists(browser))
    GTEST_SKIP() << browser << " is not installed (Debian's package chromium): no browser test";
  for (const char* id : {"sydney", "tromso"}) {
    SCOPED_TRACE(id);
    const sheet_test::Computed year = sheet_test::computed(sheet_test::request(id));
    SheetMaking making;
    making.date = "2026-12-25";
    std::string html = sheetHtml(yearSheet(year.table, making),
                                 render::chartImage(year.chart, render::ImageFormat::svg));
    html.insert(html.find("</body>"), layoutProbe);
    platform_test::TempFolder folder;
    platform_test::writeFile(folder / "phone.html", html);
    platform_test::writeFile(folder / "frame.html", std::string(phoneFrame));
    // The frame's page reads the phone's: both are files of one folder.
    ASSERT_TRUE(runBrowser({"--window-size=800,900", "--allow-file-access-from-files",
                            "--virtual-time-budget=5000", "--dump-dom"},
                           folder / "frame.html", folder))
        << platform_test::fileBytes(folder / "browser.log");
    std::vector<std::string> verdict =
        verdictLines(platform_test::fileBytes(folder / "browser.log"));
    ASSERT_FALSE(verdict.empty()) << platform_test::fileBytes(folder / "browser.log");
    EXPECT_EQ(verdict.back(), "done");
    // As many times and notes as the cells show, every one of them measured.
    std::size_t shown = 0;
    for (const auto& row : yearSheet(year.table, making).cells)
      for (const SheetCell& cell : row)
        shown += (cell.kind == SheetCellKind::times ? 2 : 0) + (cell.clockChange.empty() ? 0 : 1) +
                 (cell.kind == SheetCellKind::sunBelow || cell.kind == SheetCellKind::sunAbove);
    const std::vector<std::string> expected = {"width 390", "times " + std::to_string(shown),
                                               "done"};
    EXPECT_EQ(verdict, expected);
    const std::string shot = folder / "phone.png";
    ASSERT_TRUE(runBrowser({"--hide-scrollbars", "--window-size=390,844", "--screenshot=" + shot},
                           folder / "phone.html", folder));
    if (const char* keep = std::getenv("SUNRISE_KEEP_SCREENSHOTS"))
      std::filesystem::copy_file(shot, std::string(keep) + "/phone-" + id + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
