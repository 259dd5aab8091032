// Drawing the year chart with cairo, its words with Pango.
#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/event_names.h"
#include "output/year_sheet.h"
#include "render/module/cairo_output.h"
#include "render/module/chart_image.h"
#include "render/module/page_fonts.h"
#include "render/seasons.h"

namespace render {

namespace {

// The chart's words in English, as the catalogs name them.
constexpr std::string_view seasonNames[] = {"equinox", "solstice", "equinox", "solstice"};
constexpr std::string_view clockLegend = "clock change";
constexpr std::string_view titleText = "{rise} and {set}, local clock time";
constexpr std::string_view altitudeText = "sun altitude {altitude}";
// What a typed offset's clock adds when it keeps Europe's summertime rule.
constexpr std::string_view summertimeWord = "summertime";
constexpr std::string_view changeText = "{date}: clocks {change} h";
constexpr std::string_view textFont = "DejaVu Sans";

// Shades of grey that print as well as they show: the night a light grey
// the curves and the words stand out on, the lines black.
constexpr double nightGrey = 0.80;
constexpr double gridGrey = 0.55;
constexpr double changeGrey = 0.25;
constexpr double curveWidth = 1.6;
constexpr double gridWidth = 0.35;
constexpr double midnightWidth = 0.9;
// The room kept free of lines around each word in the plot.
constexpr double labelClearance = 1.5;

// The frame of the plot on the A4 landscape sheet.
constexpr double frameLeft = 62;
constexpr double frameTop = 92;
constexpr double frameRight = 40;
constexpr double frameBottom = 74;
// The room the right axis takes more when its hours carry their day ("2:00 +1").
constexpr double dayMarkRoom = 14;

// A break in a curve: a change of more than this between two days is the
// time passing midnight, not the curve going on.
constexpr double curveBreakHours = 6;

int daysBeforeMonth(const std::vector<ChartDay>& days, int month) {
  int n = 0;
  for (const ChartDay& d : days)
    if (d.month < month) ++n;
  return n;
}

// "20 Mar" in English; a translated chart writes the date as its language
// does ("20. März", "20 de marzo").
std::string dayName(const DocumentLanguage& language, int month, int day) {
  if (language.dayAndMonth) return language.dayAndMonth(month, day);
  return withDigits(language, std::to_string(day)) + " " +
         language.shortMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

enum class Align { left, centre, right };

// Writes `text` with its top at y, placed at x as `align` says; returns its width.
double writeText(cairo_t* cr, std::string_view text, double points, double x, double y,
                 Align align = Align::left, bool bold = false) {
  Layout layout = newLayout(cr, std::string(textFont) + (bold ? " Bold" : ""), points);
  setLayoutText(layout.get(), text);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  const double width = logical.width / double(PANGO_SCALE);
  if (align == Align::centre) x -= width / 2;
  if (align == Align::right) x -= width;
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout.get());
  return width;
}

double textWidth(cairo_t* cr, std::string_view text, double points, bool bold = false) {
  Layout layout = newLayout(cr, std::string(textFont) + (bold ? " Bold" : ""), points);
  setLayoutText(layout.get(), text);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return logical.width / double(PANGO_SCALE);
}

double textHeight(cairo_t* cr, double points) {
  Layout layout = newLayout(cr, std::string(textFont), points);
  setLayoutText(layout.get(), "X");
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return logical.height / double(PANGO_SCALE);
}

// A word placed in the plot, drawn after the lines; the lines leave its
// box free, so that none crosses it.
struct Label {
  std::string text;
  double points = 9;
  double x = 0, y = 0;  // the top of the text, at x as align says
  Align align = Align::left;
  bool bold = false;
  double left = 0, top = 0, width = 0, height = 0;  // its box
};

Label placedLabel(cairo_t* cr, std::string text, double points, double x, double y, Align align,
                  bool bold = false) {
  Label l{std::move(text), points, x, y, align, bold};
  l.width = textWidth(cr, l.text, points, bold);
  l.height = textHeight(cr, points);
  l.left = align == Align::centre ? x - l.width / 2 : align == Align::right ? x - l.width : x;
  l.top = y;
  return l;
}

bool overlaps(const Label& a, const Label& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Lines drawn from here on leave the labels' boxes free.
void clipOutLabels(cairo_t* cr, const std::vector<Label>& labels) {
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, -chartWidth, -chartHeight, 3 * chartWidth, 3 * chartHeight);
  for (const Label& l : labels)
    cairo_rectangle(cr, l.left - labelClearance, l.top - labelClearance,
                    l.width + 2 * labelClearance, l.height + 2 * labelClearance);
  cairo_clip(cr);
}

void drawLabels(cairo_t* cr, const std::vector<Label>& labels) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const Label& l : labels) writeText(cr, l.text, l.points, l.x, l.y, l.align, l.bold);
}

// Runs of days of one kind: [first, last].
struct DayRun {
  int first, last;
};
std::vector<DayRun> runsOf(const std::vector<ChartDay>& days, DayKind kind) {
  std::vector<DayRun> runs;
  for (int i = 0; i < static_cast<int>(days.size()); ++i) {
    if (days[static_cast<std::size_t>(i)].kind != kind) continue;
    if (!runs.empty() && runs.back().last == i - 1)
      runs.back().last = i;
    else
      runs.push_back({i, i});
  }
  return runs;
}

void shadeNight(cairo_t* cr, const ChartFrame& f, const std::vector<ChartDay>& days) {
  // One path for all days, so the columns join without seams.
  for (std::size_t i = 0; i < days.size(); ++i) {
    const ChartDay& d = days[i];
    const double x0 = f.x(static_cast<double>(i));
    const double x1 = f.x(static_cast<double>(i + 1));
    if (d.kind == DayKind::sunBelowAllDay) {
      cairo_rectangle(cr, x0, f.top, x1 - x0, f.height);
    } else if (d.kind == DayKind::riseAndSet) {
      // The times are drawn where they are: the frame holds them all.
      const double rise = std::clamp(d.riseHours, f.lowHour, f.highHour);
      const double set = std::clamp(d.setHours, f.lowHour, f.highHour);
      cairo_rectangle(cr, x0, f.y(rise), x1 - x0, f.y(f.lowHour) - f.y(rise));
      cairo_rectangle(cr, x0, f.y(f.highHour), x1 - x0, f.y(set) - f.y(f.highHour));
    }
  }
  cairo_set_source_rgb(cr, nightGrey, nightGrey, nightGrey);
  cairo_fill(cr);
}

// The curve runs through the middle of each day; where the clock changes it
// keeps the old time up to the day's start and steps there, so the change
// shows as a jump of an hour.
void drawCurve(cairo_t* cr, const ChartFrame& f, const std::vector<ChartDay>& days, bool rise) {
  bool open = false;
  double last = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const ChartDay& d = days[i];
    if (d.kind != DayKind::riseAndSet) {
      if (open) cairo_line_to(cr, f.x(static_cast<double>(i)), f.y(last));
      open = false;
      continue;
    }
    const double hours = std::clamp(rise ? d.riseHours : d.setHours, f.lowHour, f.highHour);
    const double start = f.x(static_cast<double>(i));
    if (open && std::fabs(hours - last) > curveBreakHours) {
      cairo_line_to(cr, start, f.y(last));
      open = false;
    }
    if (!open) {
      cairo_move_to(cr, start, f.y(hours));
    } else if (d.utcOffsetHours != days[i - 1].utcOffsetHours ||
               d.summertime != days[i - 1].summertime) {
      cairo_line_to(cr, start, f.y(last));
      cairo_line_to(cr, start, f.y(hours));
    }
    cairo_line_to(cr, f.x(i + 0.5), f.y(hours));
    open = true;
    last = hours;
  }
  if (open) cairo_line_to(cr, f.x(static_cast<double>(days.size())), f.y(last));
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, curveWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
}

// The curve's name beside it on the night side, where the curve is
// flattest (over the sunset, under the sunrise), clear of the clock changes,
// the marked days of the seasons and the days without a crossing under the
// whole width of the word. False when no stretch of the year has room.
bool labelCurve(cairo_t* cr, const ChartFrame& f, const std::vector<ChartDay>& days,
                const std::vector<int>& markedDays, const EventNames& names, bool rise,
                Label& label) {
  const double points = 10;
  const double h = textHeight(cr, points);
  const std::string& text = rise ? names.rise : names.set;
  const double dayWidth = f.width / f.dayCount;
  // Days each side of the word's middle that the word covers, and a margin.
  const auto reach = static_cast<std::size_t>(textWidth(cr, text, points, true) / dayWidth / 2) + 3;
  auto hoursOf = [&](std::size_t i) { return rise ? days[i].riseHours : days[i].setHours; };
  std::size_t best = 0;
  double bestSlope = 0;
  bool found = false;
  for (std::size_t i = reach; i + reach < days.size(); ++i) {
    bool calm = std::none_of(markedDays.begin(), markedDays.end(), [&](int m) {
      return m >= static_cast<int>(i - reach) && m <= static_cast<int>(i + reach);
    });
    for (std::size_t k = i - reach; calm && k <= i + reach; ++k)
      calm = days[k].kind == DayKind::riseAndSet &&
             days[k].utcOffsetHours == days[i].utcOffsetHours && hoursOf(k) > f.lowHour + 1 &&
             hoursOf(k) < f.highHour - 1;
    if (!calm) continue;
    const double slope = std::fabs(hoursOf(i + reach) - hoursOf(i - reach));
    if (!found || slope < bestSlope) {
      best = i;
      bestSlope = slope;
      found = true;
    }
  }
  if (!found) return false;
  // Clear of the curve under the whole width of the word.
  double y = rise ? f.top : f.top + f.height;
  for (std::size_t k = best - reach; k <= best + reach; ++k) {
    const double curve = f.y(hoursOf(k));
    y = rise ? std::max(y, curve + 5) : std::min(y, curve - 5 - h);
  }
  label = placedLabel(cr, text, points, f.x(best + 0.5), y, Align::centre, true);
  return true;
}

// The hours of the frame's grid lines and labels: every second hour.
std::vector<int> gridHours(const ChartFrame& f) {
  std::vector<int> hours;
  for (int hour = static_cast<int>(std::ceil(f.lowHour / 2)) * 2; hour <= f.highHour; hour += 2)
    hours.push_back(hour);
  return hours;
}

void drawGrid(cairo_t* cr, const ChartFrame& f, const std::vector<ChartDay>& days) {
  cairo_set_source_rgb(cr, gridGrey, gridGrey, gridGrey);
  cairo_set_line_width(cr, gridWidth);
  for (int hour : gridHours(f)) {
    if (hour <= f.lowHour || hour >= f.highHour || hour % 24 == 0) continue;
    cairo_move_to(cr, f.left, f.y(hour));
    cairo_line_to(cr, f.left + f.width, f.y(hour));
  }
  for (int month = 2; month <= 12; ++month) {
    const double x = f.x(daysBeforeMonth(days, month));
    cairo_move_to(cr, x, f.top);
    cairo_line_to(cr, x, f.top + f.height);
  }
  cairo_stroke(cr);
  // A midnight inside the frame: the times beyond it belong to the day
  // before or the next day.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, midnightWidth);
  for (int hour : gridHours(f)) {
    if (hour <= f.lowHour || hour >= f.highHour || hour % 24 != 0) continue;
    cairo_move_to(cr, f.left, f.y(hour));
    cairo_line_to(cr, f.left + f.width, f.y(hour));
  }
  cairo_stroke(cr);
}

// "6:00", "24:00"; past the day's midnights the clock and the day it is
// on: "2:00 +1", "22:00 \u22121".
std::string hourLabel(int hour) {
  const int clock = hour > 24 ? hour - 24 : hour < 0 ? hour + 24 : hour;
  std::string text = std::to_string(clock) + ":00";
  if (hour > 24) text += " +1";
  if (hour < 0) text += " \u22121";
  return text;
}

void drawAxes(cairo_t* cr, const ChartFrame& f, const std::vector<ChartDay>& days,
              const DocumentLanguage& language) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, f.left, f.top, f.width, f.height);
  cairo_stroke(cr);
  const double points = 9;
  const double h = textHeight(cr, points);
  for (int hour : gridHours(f)) {
    // Both axes say the same, so that either can be read alone.
    writeText(cr, hourLabel(hour), points, f.left - 5, f.y(hour) - h / 2, Align::right);
    writeText(cr, hourLabel(hour), points, f.left + f.width + 5, f.y(hour) - h / 2, Align::left);
  }
  // Month ticks at each first day, the name in the middle of the month.
  cairo_set_line_width(cr, 0.8);
  for (int month = 1; month <= 12; ++month) {
    const int first = daysBeforeMonth(days, month);
    const int next = daysBeforeMonth(days, month + 1);
    cairo_move_to(cr, f.x(first), f.top + f.height);
    cairo_line_to(cr, f.x(first), f.top + f.height + 5);
    writeText(cr, language.shortMonthNames[static_cast<std::size_t>(month - 1)], points,
              f.x((first + next) / 2.0), f.top + f.height + 5, Align::centre);
  }
  cairo_stroke(cr);
}

// Days whose clock differs from the day before: the summertime starts or ends.
std::vector<int> clockChangeDays(const std::vector<ChartDay>& days) {
  std::vector<int> changes;
  for (std::size_t i = 1; i < days.size(); ++i)
    if (days[i].utcOffsetHours != days[i - 1].utcOffsetHours ||
        days[i].summertime != days[i - 1].summertime)
      changes.push_back(static_cast<int>(i));
  return changes;
}

void drawClockChanges(cairo_t* cr, const ChartFrame& f, const std::vector<ChartDay>& days) {
  for (int i : clockChangeDays(days)) {
    const double x = f.x(i);
    const double dash[] = {3, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgb(cr, changeGrey, changeGrey, changeGrey);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, x, f.top - 3);
    cairo_line_to(cr, x, f.top + f.height);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

// The change's words over its line; one that would run into the one before
// moves up a line.
void labelClockChanges(cairo_t* cr, const ChartFrame& f, const std::vector<ChartDay>& days,
                       const DocumentLanguage& language, std::vector<Label>& labels) {
  const double points = 8.5;
  const double h = textHeight(cr, points);
  std::vector<Label> placed;
  for (int i : clockChangeDays(days)) {
    const ChartDay& before = days[static_cast<std::size_t>(i - 1)];
    const ChartDay& d = days[static_cast<std::size_t>(i)];
    double change = d.utcOffsetHours - before.utcOffsetHours;
    if (change == 0) change = d.summertime ? 1 : -1;
    const std::string text =
        filledIn(translated(language, changeText),
                 {{"date", dayName(language, d.month, d.day)},
                  {"change", (change > 0 ? "+" : "\u2212") +
                                 numberIn(language, numberText(std::fabs(change)))}});
    Label label = placedLabel(cr, text, points, f.x(i), f.top - 4 - h, Align::centre);
    for (int row = 1; row < 4 && std::any_of(placed.begin(), placed.end(),
                                             [&](const Label& p) { return overlaps(p, label); });
         ++row)
      label = placedLabel(cr, text, points, f.x(i), f.top - 4 - h - row * h, Align::centre);
    placed.push_back(label);
  }
  labels.insert(labels.end(), placed.begin(), placed.end());
}

void drawSeasons(cairo_t* cr, const ChartFrame& f, const std::vector<SeasonMark>& marks) {
  for (const SeasonMark& mark : marks) {
    const int index = mark.dayIndex;
    const double x = f.x(index + 0.5);
    const double dots[] = {0.8, 2.2};
    cairo_set_dash(cr, dots, 2, 0);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, x, f.top);
    cairo_line_to(cr, x, f.top + f.height);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A small triangle on the foot of the frame, the name below the months.
    cairo_move_to(cr, x, f.top + f.height - 6);
    cairo_line_to(cr, x - 4, f.top + f.height);
    cairo_line_to(cr, x + 4, f.top + f.height);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void labelSeasons(cairo_t* cr, const ChartFrame& f, const ChartData& chart,
                  const std::vector<SeasonMark>& marks, std::vector<Label>& labels) {
  const double points = 8;
  const double h = textHeight(cr, points);
  for (const SeasonMark& mark : marks) {
    const int index = mark.dayIndex;
    const auto s = static_cast<std::size_t>(mark.season);
    const ChartDay& d = chart.days[static_cast<std::size_t>(index)];
    const double x = f.x(index + 0.5);
    const double y = f.top + f.height + 8 + h;
    labels.push_back(
        placedLabel(cr, translated(chart.language, seasonNames[s]), points, x, y, Align::centre));
    labels.push_back(
        placedLabel(cr, dayName(chart.language, d.month, d.day), points, x, y + h, Align::centre));
  }
}

// Days without a sunrise or a sunset: their span is bracketed in the middle
// of the band and named under the bracket.
double polarBand(const ChartFrame& f) { return f.y((f.lowHour + f.highHour) / 2); }

void bracketPolarDays(cairo_t* cr, const ChartFrame& f, const std::vector<ChartDay>& days) {
  const double band = polarBand(f);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.8);
  for (DayKind kind : {DayKind::sunBelowAllDay, DayKind::sunAboveAllDay}) {
    for (const DayRun& run : runsOf(days, kind)) {
      const double x0 = f.x(run.first), x1 = f.x(run.last + 1);
      cairo_move_to(cr, x0, band - 6);
      cairo_line_to(cr, x0, band);
      cairo_line_to(cr, x1, band);
      cairo_line_to(cr, x1, band - 6);
      cairo_stroke(cr);
    }
  }
}

void labelPolarDays(cairo_t* cr, const ChartFrame& f, const std::vector<ChartDay>& days,
                    const EventNames& names, std::vector<Label>& labels) {
  const double points = 9;
  const double band = polarBand(f);
  for (DayKind kind : {DayKind::sunBelowAllDay, DayKind::sunAboveAllDay}) {
    for (const DayRun& run : runsOf(days, kind)) {
      const std::string& text = kind == DayKind::sunBelowAllDay ? names.noRise : names.noSet;
      const double x0 = f.x(run.first), x1 = f.x(run.last + 1);
      // The name stays inside the frame, however short the span at its edge.
      const double half = textWidth(cr, text, points) / 2 + 2;
      const double centre = std::clamp((x0 + x1) / 2, f.left + half, f.left + f.width - half);
      labels.push_back(placedLabel(cr, text, points, centre, band + 2, Align::centre));
    }
  }
}

void drawTitle(cairo_t* cr, const ChartData& chart) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  const DocumentLanguage& language = chart.language;
  const std::string title = chart.town + "  " + withDigits(language, std::to_string(chart.year));
  writeText(cr, title, 17, frameLeft, 18, Align::left, true);
  const std::string clock =
      chart.zone + (chart.europeanSummertime
                        ? listSeparator(language) + translated(language, summertimeWord)
                        : std::string());
  // Amid words read from right to left each item keeps its own direction,
  // the items in their order from the left.
  const auto item = [&](const std::string& text) {
    return language.rightToLeft ? "\u2068" + text + "\u2069" : text;
  };
  std::string place =
      item(dmsText(chart.latitude, true) + "   " + dmsText(chart.longitude, false)) +
      "   \u00b7   " + item(clock) + "   \u00b7   " +
      item(filledIn(translated(language, altitudeText),
                    {{"altitude", numberIn(language, numberText(chart.altitude)) + "\u00b0"}}));
  if (!chart.model.empty()) place += "   \u00b7   " + item(translated(language, chart.model));
  writeText(cr, place, 10, frameLeft, 44, Align::left);
  const EventNames names = eventNames(chart.altitude, language);
  writeText(cr,
            capitalized(filledIn(translated(language, titleText),
                                 {{"rise", names.rise}, {"set", names.set}})),
            10, chartWidth - frameRight, 24, Align::right);
}

// The shades of the night and the day, and the line of a clock change when
// the year has one.
void drawLegend(cairo_t* cr, const EventNames& names, const std::string& clockChange,
                bool clockChanges) {
  const double points = 8.5;
  const double h = textHeight(cr, points);
  double x = chartWidth - frameRight;
  const double y = chartHeight - 20 - h;
  auto swatch = [&](std::string_view label, double grey, bool dashed) {
    Layout layout = newLayout(cr, std::string(textFont), points);
    setLayoutText(layout.get(), label);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    x -= logical.width / double(PANGO_SCALE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    writeText(cr, label, points, x, y);
    x -= 16;
    if (dashed) {
      const double dash[] = {3, 2};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_set_source_rgb(cr, changeGrey, changeGrey, changeGrey);
      cairo_move_to(cr, x + 6, y);
      cairo_line_to(cr, x + 6, y + h);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
    } else {
      cairo_rectangle(cr, x, y + 1, 12, h - 2);
      cairo_set_source_rgb(cr, grey, grey, grey);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    }
    x -= 18;
  };
  if (clockChanges) swatch(clockChange, 0, true);
  swatch(names.above, 1, false);
  swatch(names.below, nightGrey, false);
}

}  // namespace

ChartFrame chartFrame(int dayCount) {
  ChartFrame f;
  f.left = frameLeft;
  f.top = frameTop;
  f.width = chartWidth - frameLeft - frameRight;
  f.height = chartHeight - frameTop - frameBottom;
  f.dayCount = dayCount;
  return f;
}

ChartFrame chartFrame(int dayCount, double lowHour, double highHour) {
  ChartFrame f = chartFrame(dayCount);
  f.lowHour = lowHour;
  f.highHour = highHour;
  if (lowHour < 0 || highHour > 24) f.width -= dayMarkRoom;
  return f;
}

ChartFrame chartFrame(const ChartData& chart) {
  double low = 0, high = 24;
  for (const ChartDay& d : chart.days) {
    if (d.kind != DayKind::riseAndSet) continue;
    for (double hours : {d.riseHours, d.setHours}) {
      if (hours < low) low = std::floor(hours / 2) * 2;
      if (hours > high) high = std::ceil(hours / 2) * 2;
    }
  }
  return chartFrame(static_cast<int>(std::max<std::size_t>(chart.days.size(), 1)), low, high);
}

void drawChart(cairo_t* cr, const ChartData& chart) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const EventNames names = eventNames(chart.altitude, chart.language);
  const ChartFrame f = chartFrame(chart);
  const std::vector<SeasonMark> seasons = seasonMarks(chart);
  std::vector<int> marked;
  for (const SeasonMark& m : seasons) marked.push_back(m.dayIndex);
  // The words first, so that the lines can leave them free.
  std::vector<Label> labels;
  for (bool rise : {true, false}) {
    Label label;
    if (labelCurve(cr, f, chart.days, marked, names, rise, label)) labels.push_back(label);
  }
  labelPolarDays(cr, f, chart.days, names, labels);
  labelClockChanges(cr, f, chart.days, chart.language, labels);
  labelSeasons(cr, f, chart, seasons, labels);

  shadeNight(cr, f, chart.days);
  clipOutLabels(cr, labels);
  drawGrid(cr, f, chart.days);
  drawSeasons(cr, f, seasons);
  drawClockChanges(cr, f, chart.days);
  drawCurve(cr, f, chart.days, true);
  drawCurve(cr, f, chart.days, false);
  bracketPolarDays(cr, f, chart.days);
  cairo_restore(cr);  // the clip
  drawLabels(cr, labels);
  drawAxes(cr, f, chart.days, chart.language);
  drawTitle(cr, chart);
  drawLegend(cr, names, translated(chart.language, clockLegend),
             !clockChangeDays(chart.days).empty());
  cairo_restore(cr);
}

namespace {

std::string drawnChart(const ChartData& chart, ImageFormat format, int pngWidth) {
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  double scale = 1;
  switch (format) {
    case ImageFormat::pdf:
      surface =
          cairo_pdf_surface_create_for_stream(appendToString, &bytes, chartWidth, chartHeight);
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "sunrise");
      break;
    case ImageFormat::svg:
      surface =
          cairo_svg_surface_create_for_stream(appendToString, &bytes, chartWidth, chartHeight);
      break;
    case ImageFormat::png:
      scale = pngWidth / chartWidth;
      surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pngWidth,
                                           static_cast<int>(std::lround(chartHeight * scale)));
      break;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  drawChart(cr, chart);
  cairo_destroy(cr);
  if (format == ImageFormat::png) {
    bytes = pngOf(surface);
  }
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? bytes : std::string();
}

}  // namespace

std::string chartImage(const ChartData& chart, ImageFormat format, int pngWidth) {
  return drawnWithPageFonts({std::string(textFont)},
                            [&] { return drawnChart(chart, format, pngWidth); });
}

}  // namespace render
