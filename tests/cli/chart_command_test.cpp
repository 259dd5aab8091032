// "sunrise chart" as a user runs it: the year computed as CALCULATE does and
// drawn into the file --output names, looked at by its pixels; the
// refusals of a chart that cannot be drawn or written; and the chart as the
// last page of "sunrise print --chart".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "cli/command_line.h"
#include "platform/posix/posix_storage.h"
#include "platform/posix/replace_file.h"
#include "render/chart.h"
#include "render/module/linked_formats.h"
#include "render/module/pdf_printer.h"
#include "tests/cli/cli_run.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"
#include "tests/render/png_picture.h"

namespace {

using render_test::Picture;

using ChartRun = clitest::CliRun;

// "sunrise chart ARGS"; the files it writes are kept, or go to the disk
// with `onDisk`.
ChartRun runChart(const std::vector<std::string>& args, bool onDisk = false,
                  platform::Storage* storage = nullptr) {
  std::vector<std::string> line = {"chart"};
  line.insert(line.end(), args.begin(), args.end());
  clitest::CliSetup setup;
  setup.posixFiles = onDisk;
  setup.storage = storage;
  return clitest::runSunrise(line, setup);
}

const std::vector<std::string> referenceTown = {"--year=1995",        "--town=REFERENCE TOWN",
                                                "--longitude=8.2359", "--latitude=47.4559",
                                                "--time-zone=1",      "--summertime=yes"};

std::vector<std::string> with(std::vector<std::string> args, const std::string& more) {
  args.push_back(more);
  return args;
}

double hours(int h, int m, int s) { return h + m / 60.0 + s / 3600.0; }

// The day's index in a year of 365 days.
int indexOf(int month, int day) {
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int index = day - 1;
  for (int m = 1; m < month; ++m) index += lengths[m - 1];
  return index;
}

constexpr double black = 0.35;  // darker than this is a line
constexpr double white = 0.95;  // brighter than this is the day

// The reference town's table of 1995: 21 June rises at 5:33:55 and sets at
// 21:22:13; the clocks go on an hour on 26 March and back on 29 October.
TEST(ChartCli, TheReferenceTownsYearPassesItsTableTimesAndJumpsOnTheChangeDays) {
  const ChartRun r = runChart(with(referenceTown, "--output=ref.png"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(r.files.count("ref.png"), 1u);
  const Picture picture(r.files.at("ref.png"));
  ASSERT_TRUE(picture.valid());
  const render::ChartFrame f = render::chartFrame(365);

  const double june21 = f.x(indexOf(6, 21) + 0.5);
  EXPECT_LT(picture.brightness(june21, f.y(hours(5, 33, 55))), black);
  EXPECT_LT(picture.brightness(june21, f.y(hours(21, 22, 13))), black);
  EXPECT_GT(picture.brightness(june21 + 4, f.y(13)), white);
  const double before = picture.brightness(june21 + 4, f.y(hours(5, 33, 55) - 0.5));
  EXPECT_GT(before, black);  // the night before the rise: grey
  EXPECT_LT(before, white);

  struct Jump {
    int month, day;
    double riseBefore, riseAfter, setBefore, setAfter;
  };
  const Jump jumps[] = {
      {3, 26, hours(6, 25, 27), hours(7, 23, 25), hours(18, 40, 32), hours(19, 41, 58)},
      {10, 29, hours(8, 9, 5), hours(7, 10, 36), hours(18, 10, 46), hours(17, 9, 5)},
  };
  for (const Jump& j : jumps) {
    const int i = indexOf(j.month, j.day);
    for (auto [from, to] : {std::pair{j.riseBefore, j.riseAfter}, {j.setBefore, j.setAfter}}) {
      // The step stands on the first day of the new clock, and nowhere near.
      const double middle = f.y((from + to) / 2);
      EXPECT_LT(picture.brightness(f.x(i), middle), black) << j.month << "/" << j.day;
      EXPECT_GT(picture.brightness(f.x(i - 3), middle), black) << j.month << "/" << j.day;
      EXPECT_GT(picture.brightness(f.x(i + 3), middle), black) << j.month << "/" << j.day;
      // Either side of the step the curve is at the day's own time.
      EXPECT_LT(picture.brightness(f.x(i - 0.5), f.y(from)), black) << j.month << "/" << j.day;
      EXPECT_LT(picture.brightness(f.x(i + 0.5), f.y(to)), black) << j.month << "/" << j.day;
    }
  }
}

// Tromsø's winter has weeks without a sunrise and its summer weeks without a
// sunset: December is night at every hour, early July day at every hour.
TEST(ChartCli, TromsoHasAPolarNightBandInDecember) {
  const ChartRun r = runChart({"--year=1995", "--town=TROMSO", "--longitude=18.5700",
                               "--latitude=69.3900", "--time-zone=1", "--output=tromso.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture picture(r.files.at("tromso.png"));
  ASSERT_TRUE(picture.valid());
  const render::ChartFrame f = render::chartFrame(365);
  for (int day : {8, 12, 16}) {
    const double x = f.x(indexOf(12, day) + 0.5);
    for (double h : {1.0, 5.0, 9.0, 15.0, 19.0, 23.0}) {
      const double b = picture.brightness(x, f.y(h));
      EXPECT_GT(b, black) << "December " << day << ", " << h << " h";
      EXPECT_LT(b, white) << "December " << day << ", " << h << " h";
    }
  }
  const double july = f.x(indexOf(7, 5) + 0.5);
  for (double h : {1.0, 5.0, 9.0, 15.0, 19.0, 23.0})
    EXPECT_GT(picture.brightness(july, f.y(h)), white) << "July 5, " << h << " h";
}

// A town of the town file draws the same chart as the town typed.
TEST(ChartCli, ASavedTownDrawsTheChartOfTheTypedTown) {
  platform_test::TempFolder folder;
  std::string record = "REFERENCE TOWN";
  record.resize(21, ' ');
  record += "8.2359    47.4559   1    ";
  platform_test::writeFile(folder / "Dataorte", record);
  platform::PosixStorage storage;
  const std::vector<std::string> saved = {"--year=1995", "--saved=reference",
                                          "--town-file=" + folder / "Dataorte", "--summertime=yes",
                                          "--output=ref.png"};
  const ChartRun fromFile = runChart(saved, false, &storage);
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  const ChartRun typed = runChart(with(referenceTown, "--output=ref.png"));
  EXPECT_EQ(fromFile.files.at("ref.png"), typed.files.at("ref.png"));

  const ChartRun both = runChart(with(saved, "--town=X"), false, &storage);
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err,
            "sunrise: --saved takes the town from the town file: leave out --town\n"
            "Try 'sunrise chart --help' for the options.\n");
  EXPECT_TRUE(both.files.empty());
}

TEST(ChartCli, TheFileNameChoosesTheFormat) {
  const ChartRun r = runChart(with(referenceTown, "--output=Chart.PDF"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.files.at("Chart.PDF").starts_with("%PDF-"));
  const ChartRun svg = runChart(with(referenceTown, "--output=out/chart.svg"));
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_NE(svg.files.at("out/chart.svg").find("<svg"), std::string::npos);
  const ChartRun png = runChart(with(with(referenceTown, "--output=c.png"), "--width=640"));
  ASSERT_EQ(png.status, 0) << png.err;
  const Picture picture(png.files.at("c.png"));
  ASSERT_TRUE(picture.valid());
  EXPECT_EQ(picture.width(), 640);
}

TEST(ChartCli, RefusesAChartItCannotDraw) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string tryHelp = "\nTry 'sunrise chart --help' for the options.\n";
  const Case cases[] = {
      {referenceTown, 2, "sunrise: chart needs --output=FILE.pdf, FILE.svg or FILE.png" + tryHelp},
      {with(referenceTown, "--output=chart.jpg"), 2,
       "sunrise: --output must name a .pdf, .svg or .png file, not 'chart.jpg'" + tryHelp},
      {with(referenceTown, "--driver=5"), 2, "sunrise: unknown option '--driver=5'" + tryHelp},
      {with(with(referenceTown, "--output=c.pdf"), "--width=800"), 2,
       "sunrise: --width is for a .png chart" + tryHelp},
      {with(with(referenceTown, "--output=c.png"), "--width=199"), 2,
       "sunrise: --width must be a number of pixels from 200 to 8000, not '199'" + tryHelp},
      {with(with(referenceTown, "--output=c.png"), "--width=1e3"), 2,
       "sunrise: --width must be a number of pixels from 200 to 8000, not '1e3'" + tryHelp},
      {{"--year=1995", "--output=c.png"}, 2, ""},  // no town: the window's message
  };
  for (const Case& c : cases) {
    const ChartRun r = runChart(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.files.empty()) << c.args.back();
  }
}

TEST(ChartCli, AFileThatCannotBeWrittenIsAFailureAndLeavesNothing) {
  platform_test::TempFolder folder;
  platform_test::writeFile(folder / "file", "a file, not a folder");
  for (const std::string& target : {folder / "missing/chart.png", folder / "file/chart.pdf"}) {
    const ChartRun r = runChart(with(referenceTown, "--output=" + target), true);
    EXPECT_EQ(r.status, 1) << target;
    EXPECT_TRUE(r.err.starts_with("sunrise: ")) << r.err;
    EXPECT_NE(r.err.find(target), std::string::npos) << r.err;
  }
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path()))
    ++entries;
  EXPECT_EQ(entries, 1u);
}

// ---------------- print --chart ----------------

struct KeepsNothing : platform::Printer {
  platform::Status send(std::string_view) override { return platform::Status::success(); }
  platform::Status finishJob() override { return platform::Status::success(); }
};

// "sunrise print ARGS": a destination named *.pdf is a document kept in
// `pdf`, any other one a printer that keeps nothing.
int runPrint(const std::vector<std::string>& args, std::string& pdf, std::string& err) {
  std::vector<std::string> line = {"print"};
  line.insert(line.end(), args.begin(), args.end());
  clitest::CliSetup setup;
  setup.openFilePrinter =
      [&pdf](const std::string& destination) -> std::unique_ptr<platform::Printer> {
    if (destination.starts_with("lp:") || !render::isPdfDestination(destination))
      return std::make_unique<KeepsNothing>();
    return std::make_unique<render::PdfPrinter>([&pdf](const std::string& bytes) {
      pdf = bytes;
      return platform::Status::success();
    });
  };
  const clitest::CliRun r = clitest::runSunrise(line, setup);
  err = r.err;
  return r.status;
}

TEST(PrintChartCli, TheChartIsTheDocumentsLastPage) {
  std::string pdf, err;
  ASSERT_EQ(runPrint(with(with(referenceTown, "--output=table.pdf"), "--chart"), pdf, err), 0)
      << err;
  platform_test::TempFolder folder;
  platform_test::writeFile(folder / "table.pdf", pdf);
  ASSERT_TRUE(render_test::runTool({"pdftotext", "-layout", folder / "table.pdf", "-"},
                                   folder / "table.txt"));
  const std::string text = platform_test::fileBytes(folder / "table.txt");
  std::vector<std::string> pages;
  for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos;
       start = end + 1)
    pages.push_back(text.substr(start, end - start));
  ASSERT_EQ(pages.size(), 3u);  // the table's two sheets, then the chart
  EXPECT_NE(pages[0].find("SUNRISE AND SUNSET TIMINGS"), std::string::npos);
  EXPECT_EQ(pages[1].find("local clock time"), std::string::npos);
  EXPECT_NE(pages[2].find("REFERENCE TOWN"), std::string::npos) << pages[2];
  EXPECT_NE(pages[2].find("Sunrise and sunset, local clock time"), std::string::npos);
  EXPECT_NE(pages[2].find("26 Mar: clocks +1 h"), std::string::npos) << pages[2];
}

TEST(PrintChartCli, TheChartNeedsAPdfDocument) {
  const std::string refusal =
      "sunrise: --chart needs --output=FILE.pdf\nTry 'sunrise print --help' for the options.\n";
  struct Case {
    std::vector<std::string> more;
    std::string err;
  };
  const Case cases[] = {
      {{"--chart"}, refusal},
      {{"--chart", "--output=table.prn"}, refusal},
      {{"--chart", "--output=lp:queue.pdf"}, refusal},
      {{"--chart=yes", "--output=table.pdf"},
       "sunrise: --chart takes no value\nTry 'sunrise print --help' for the options.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = referenceTown;
    args.insert(args.end(), c.more.begin(), c.more.end());
    std::string pdf, err;
    EXPECT_EQ(runPrint(args, pdf, err), 2) << c.more.back();
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(pdf, "");
  }
}

}  // namespace

namespace {

// The precise model's chart names its model in the heading; the classic's
// heading names none.
TEST(ChartCli, ThePreciseModelIsNamedInTheHeading) {
  for (const bool precise : {true, false}) {
    std::vector<std::string> args = with(referenceTown, "--output=chart.pdf");
    if (precise) args.push_back("--model=precise");
    const ChartRun r = runChart(args);
    ASSERT_EQ(r.status, 0) << r.err;
    platform_test::TempFolder folder;
    platform_test::writeFile(folder / "chart.pdf", r.files.at("chart.pdf"));
    ASSERT_TRUE(render_test::runTool({"pdftotext", "-layout", folder / "chart.pdf", "-"},
                                     folder / "chart.txt"));
    const std::string text = platform_test::fileBytes(folder / "chart.txt");
    EXPECT_NE(text.find("REFERENCE TOWN"), std::string::npos) << text;
    EXPECT_EQ(text.find("precise model") != std::string::npos, precise) << text;
  }
}

}  // namespace

namespace {

// Longyearbyen with the precise model: on 20 April 2001 the sun rises at
// 01:50:47 (summertime) for the last time and stays above; the chart shows
// that night until the rise and day after it, the 21st day at every hour
// (between the hour lines, away from the name of the span at 12 h).
TEST(ChartCli, ThePreciseModelsLastRiseIsNightUntilItAndDayAfter) {
  const ChartRun r =
      runChart({"--year=2001", "--town=LONGYEARBYEN", "--longitude=15.39", "--latitude=78.1312",
                "--time-zone=1", "--summertime=yes", "--model=precise", "--output=l.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture picture(r.files.at("l.png"));
  ASSERT_TRUE(picture.valid());
  // The first set after the midnight sun, on 22 August, comes after
  // midnight (00:10:50): the hours reach the next even hour past 24:00.
  const render::ChartFrame f = render::chartFrame(365, 0, 26);
  const double lastRise = f.x(indexOf(4, 20) + 0.5);
  const double brightness = picture.brightness(lastRise, f.y(1.0));
  EXPECT_GT(brightness, black);
  EXPECT_LT(brightness, white);
  for (double h : {3.0, 9.0, 15.0, 23.0})
    EXPECT_GT(picture.brightness(lastRise, f.y(h)), white) << h;
  const double above = f.x(indexOf(4, 21) + 0.5);
  for (double h : {1.0, 9.0, 15.0, 23.0}) EXPECT_GT(picture.brightness(above, f.y(h)), white) << h;
}

}  // namespace
