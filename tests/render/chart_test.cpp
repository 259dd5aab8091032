// The year chart, tested by its pixels: a PNG of the reference town 1995
// whose curves pass where the table's times are, with the clock changes as
// jumps of an hour; and a band without sunrise drawn as night all day.
#include "render/chart.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "render/module/chart_image.h"
#include "solar/calendar.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"
#include "tests/render/png_picture.h"
#include "tests/support/fixture_case.h"

namespace {

using render_test::Picture;

constexpr int pngWidth = 1600;

// Hours of a time written hmmss (or hhmmss).
double hoursOf(const std::string& digits) {
  const int value = std::stoi(digits);
  return value / 10000 + (value / 100 % 100) / 60.0 + (value % 100) / 3600.0;
}

// The reference case's days as the chart takes them, read from the table
// entries of the fixture (all its rises are before 10 o'clock, so the
// entries are whole): the set is on the 12-hour clock.
render::ChartData referenceChart() {
  const fixture::Case c = fixture::loadCase("ref-1995-yes");
  render::ChartData chart;
  chart.town = "REFERENCE TOWN";
  chart.year = 1995;
  chart.latitude = c.state.calcLatitude;
  chart.longitude = c.state.calcLongitude;
  chart.zone = "UTC+1, summertime";
  chart.altitude = c.state.sunAltitude;
  const int summerFirst = 300 + c.state.summertimeStartDay;
  const int summerLast = 1000 + c.state.summertimeEndDay;
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= lengths[month - 1]; ++day) {
      const int key = month * 100 + day;
      const std::string e = c.state.dayTable.at(key).str();
      render::ChartDay d;
      d.month = month;
      d.day = day;
      d.riseHours = hoursOf(e.substr(1, 5));
      d.setHours = hoursOf(e.substr(7, 6)) + 12;
      d.summertime = key >= summerFirst && key <= summerLast;
      d.utcOffsetHours = d.summertime ? 2 : 1;
      d.mjd = dateMjd(1995, month, day);
      chart.days.push_back(d);
    }
  }
  return chart;
}

int indexOf(const render::ChartData& chart, int month, int day) {
  for (std::size_t i = 0; i < chart.days.size(); ++i)
    if (chart.days[i].month == month && chart.days[i].day == day) return static_cast<int>(i);
  return -1;
}

constexpr double black = 0.35;  // darker than this is a line
constexpr double white = 0.95;  // brighter than this is the day

TEST(Chart, TheCurvesPassTheTimesOfTheTable) {
  const render::ChartData chart = referenceChart();
  const Picture picture(render::chartImage(chart, render::ImageFormat::png, pngWidth));
  ASSERT_TRUE(picture.valid());
  ASSERT_EQ(picture.width(), pngWidth);
  const render::ChartFrame f = render::chartFrame(365);
  const int june21 = indexOf(chart, 6, 21);
  const render::ChartDay& d = chart.days[static_cast<std::size_t>(june21)];
  const double x = f.x(june21 + 0.5);
  // The sunrise (5:33:55 local clock) and the sunset lie on their curves,
  // the day between them is white, the night before the rise is grey.
  EXPECT_LT(picture.brightness(x, f.y(d.riseHours)), black);
  EXPECT_LT(picture.brightness(x, f.y(d.setHours)), black);
  EXPECT_GT(picture.brightness(x, f.y(13)), white);
  const double night = picture.brightness(x, f.y(d.riseHours - 1));
  EXPECT_GT(night, black);
  EXPECT_LT(night, white);
}

TEST(Chart, TheClockChangesJumpByAnHour) {
  const render::ChartData chart = referenceChart();
  const Picture picture(render::chartImage(chart, render::ImageFormat::png, pngWidth));
  ASSERT_TRUE(picture.valid());
  const render::ChartFrame f = render::chartFrame(365);
  struct Change {
    int month, day;
  };
  for (const Change& c : {Change{3, 26}, Change{10, 29}}) {
    const int i = indexOf(chart, c.month, c.day);
    const render::ChartDay& before = chart.days[static_cast<std::size_t>(i - 1)];
    const render::ChartDay& after = chart.days[static_cast<std::size_t>(i)];
    // An hour, give or take the minutes the sun moves in a day.
    EXPECT_NEAR(std::fabs(after.riseHours - before.riseHours), 1, 0.05);
    for (bool rise : {true, false}) {
      const double from = rise ? before.riseHours : before.setHours;
      const double to = rise ? after.riseHours : after.setHours;
      // The step stands on the first day of the new clock: its middle is
      // drawn there, and not a few days away.
      const double middle = f.y((from + to) / 2);
      EXPECT_LT(picture.brightness(f.x(i), middle), black) << c.month << "/" << c.day << rise;
      EXPECT_GT(picture.brightness(f.x(i - 3), middle), black) << c.month << "/" << c.day << rise;
      EXPECT_GT(picture.brightness(f.x(i + 3), middle), black) << c.month << "/" << c.day << rise;
    }
  }
}

TEST(Chart, DaysWithoutSunriseAreNightAllDayAndWithoutSunsetDayAllDay) {
  render::ChartData chart = referenceChart();
  // Ten days of each, in February and in July.
  for (int day = 1; day <= 10; ++day) {
    chart.days[static_cast<std::size_t>(indexOf(chart, 2, day))].kind =
        render::DayKind::sunBelowAllDay;
    chart.days[static_cast<std::size_t>(indexOf(chart, 7, day))].kind =
        render::DayKind::sunAboveAllDay;
  }
  const Picture picture(render::chartImage(chart, render::ImageFormat::png, pngWidth));
  ASSERT_TRUE(picture.valid());
  const render::ChartFrame f = render::chartFrame(365);
  const double february = f.x(indexOf(chart, 2, 3) + 0.5);
  const double july = f.x(indexOf(chart, 7, 3) + 0.5);
  for (double hours : {1.0, 10.5, 16.5, 23.0}) {
    const double below = picture.brightness(february, f.y(hours));
    EXPECT_GT(below, black) << hours;
    EXPECT_LT(below, white) << hours;
    EXPECT_GT(picture.brightness(july, f.y(hours)), white) << hours;
  }
}

// Dusk after midnight, as at 64 degrees north at -6 degrees in May: the
// sets of a week lie past 24:00, and the chart draws them there, with the
// hours beyond midnight added to the axis, the time between midnight and
// the set as light and the rest as night.
TEST(Chart, ASetAfterMidnightLiesPastTheMidnightLine) {
  render::ChartData chart = referenceChart();
  chart.altitude = -6;
  const int first = indexOf(chart, 5, 12);
  for (int i = first; i < first + 7; ++i)
    chart.days[static_cast<std::size_t>(i)].setHours = 24.5 + 0.02 * (i - first);
  const render::ChartFrame f = render::chartFrame(chart);
  EXPECT_EQ(f.lowHour, 0);
  EXPECT_EQ(f.highHour, 26);  // the next even hour beyond the latest set
  EXPECT_EQ(render::chartFrame(referenceChart()).highHour, 24);
  const Picture picture(render::chartImage(chart, render::ImageFormat::png, pngWidth));
  ASSERT_TRUE(picture.valid());
  const int day = first + 3;
  const double x = f.x(day + 0.5);
  const double set = chart.days[static_cast<std::size_t>(day)].setHours;
  // The midnight line, then above it the light up to the set on its curve,
  // then the night up to the frame's top.
  EXPECT_LT(picture.brightness(x, f.y(24)), black);
  EXPECT_GT(picture.brightness(x, f.y(24.2)), white);
  EXPECT_LT(picture.brightness(x, f.y(set)), black);
  EXPECT_LT(f.y(set), f.y(24) - 5);  // points above the midnight line
  const double night = picture.brightness(x, f.y(25.6));
  EXPECT_GT(night, black);
  EXPECT_LT(night, white);
  // Not along the top edge, where a clamped curve would run.
  EXPECT_GT(picture.brightness(x, f.top + 2), black);
}

// Both axes name an hour past midnight with its day, and the legend names
// only what the chart draws: a year without clock changes has no line for one.
TEST(Chart, TheAxesAgreeAndTheLegendNamesOnlyWhatIsDrawn) {
  render::ChartData late = referenceChart();
  late.altitude = -6;
  const int first = indexOf(late, 5, 12);
  for (int i = first; i < first + 7; ++i)
    late.days[static_cast<std::size_t>(i)].setHours = 24.5 + 0.02 * (i - first);
  render::ChartData steady = referenceChart();
  for (render::ChartDay& d : steady.days) {
    d.summertime = false;
    d.utcOffsetHours = 1;
  }
  struct Case {
    const char* what;
    const render::ChartData& chart;
    int plusOneLabels;  // "2:00 +1" on both axes, or on neither
    bool clockChangeInLegend;
  };
  const Case cases[] = {
      {"set after midnight", late, 2, true},
      {"no clock change", steady, 0, false},
  };
  platform_test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform_test::writeFile(folder / "chart.pdf",
                             render::chartImage(c.chart, render::ImageFormat::pdf));
    ASSERT_TRUE(
        render_test::runTool({"pdftotext", "-raw", folder / "chart.pdf", "-"}, folder / "text"));
    const std::string text = platform_test::fileBytes(folder / "text");
    int labels = 0;
    for (std::size_t at = text.find("2:00 +1"); at != std::string::npos;
         at = text.find("2:00 +1", at + 1))
      ++labels;
    EXPECT_EQ(labels, c.plusOneLabels) << text;
    EXPECT_EQ(text.find("clock change") != std::string::npos, c.clockChangeInLegend) << text;
  }
  // The right axis' labels stay on the page.
  const render::ChartFrame f = render::chartFrame(late);
  EXPECT_LT(f.left + f.width, render::chartFrame(365).left + render::chartFrame(365).width);
}

// At a twilight altitude the curves, the title and the legend name the dawn
// and the dusk, and the days without either.
TEST(Chart, TwilightAltitudesNameTheirCurves) {
  render::ChartData chart = referenceChart();
  for (int day = 1; day <= 10; ++day)
    chart.days[static_cast<std::size_t>(indexOf(chart, 6, day))].kind =
        render::DayKind::sunAboveAllDay;
  struct Case {
    double altitude;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {-6,
       {"civil dawn", "civil dusk", "no civil dusk", "Civil dawn and civil dusk, local clock time",
        "sun below \u22126\u00b0", "sun above \u22126\u00b0"}},
      {-12, {"nautical dawn", "nautical dusk", "no nautical dusk"}},
      {0.002444,
       {"sunrise", "sunset", "no sunset", "Sunrise and sunset, local clock time", "night", "day"}},
  };
  platform_test::TempFolder folder;
  for (const Case& c : cases) {
    chart.altitude = c.altitude;
    platform_test::writeFile(folder / "chart.pdf",
                             render::chartImage(chart, render::ImageFormat::pdf));
    ASSERT_TRUE(render_test::runTool({"pdftotext", folder / "chart.pdf", "-"}, folder / "text"));
    const std::string text = platform_test::fileBytes(folder / "text");
    for (const std::string& word : c.words)
      EXPECT_NE(text.find(word), std::string::npos) << c.altitude << ": " << word << "\n" << text;
    if (c.altitude < -1) {
      EXPECT_EQ(text.find("sunrise"), std::string::npos) << text;
    }
  }
}

TEST(Chart, TheFileEndingChoosesTheFormat) {
  struct Case {
    const char* path;
    bool known;
    render::ImageFormat format;
  };
  const Case cases[] = {
      {"chart.pdf", true, render::ImageFormat::pdf}, {"CHART.PDF", true, render::ImageFormat::pdf},
      {"a/b.svg", true, render::ImageFormat::svg},   {"x.png", true, render::ImageFormat::png},
      {"x.jpg", false, render::ImageFormat::pdf},    {"pdf", false, render::ImageFormat::pdf},
  };
  for (const Case& c : cases) {
    render::ImageFormat format = render::ImageFormat::pdf;
    EXPECT_EQ(render::imageFormatOf(c.path, format), c.known) << c.path;
    if (c.known) {
      EXPECT_EQ(format, c.format) << c.path;
    }
  }
}

TEST(Chart, EveryFormatStartsAsItsKindOfFile) {
  const render::ChartData chart = referenceChart();
  EXPECT_EQ(render::chartImage(chart, render::ImageFormat::pdf).substr(0, 5), "%PDF-");
  EXPECT_NE(render::chartImage(chart, render::ImageFormat::svg).find("<svg"), std::string::npos);
  EXPECT_EQ(render::chartImage(chart, render::ImageFormat::png, 200).substr(1, 3), "PNG");
}

}  // namespace
