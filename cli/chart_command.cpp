// "sunrise chart": computes one year as CALCULATE does and draws the year
// at a glance into a PDF, SVG or PNG file.
#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "cli/document_language_option.h"
#include "cli/options.h"
#include "cli/place_options.h"
#include "cli/saved_town.h"
#include "cli/subcommands.h"
#include "cli/year_model.h"
#include "places/letters.h"
#include "precise/precise_year.h"
#include "render/chart.h"
#include "render/year_chart.h"

namespace {

constexpr std::string_view outputHelp =
    "  -o, --output=FILE      the chart's file: FILE.pdf (an A4 page), FILE.svg or\n"
    "                         FILE.png, as the name ends (required)\n";

constexpr int defaultWidth = 1600;
constexpr int narrowest = 200;  // the words are still readable
constexpr int widest = 8000;

struct ChartRequest {
  std::optional<int> width;  // of a PNG
  SavedTownRequest town;     // --saved, --town-file
  YearModel model = YearModel::classic;
  std::optional<std::string> lang;  // --lang
};

// The chart's options: the place options of print without the printer driver,
// --output for a picture, a saved town, and --width for a PNG.
std::vector<Option> chartOptions(PlaceRequest& request, ChartRequest& chart) {
  std::vector<Option> options = placeOptions(request);
  std::erase_if(options, [](const Option& o) { return o.name == "--driver"; });
  for (Option& o : options)
    if (o.name == "--output") o.help = std::string(outputHelp);
  noteTypedPlace(options, chart.town);
  for (Option& o : savedTownOptions(chart.town)) options.push_back(std::move(o));
  options.push_back(modelOption(chart.model));
  options.push_back(languageOption(chart.lang));
  std::optional<int>& width = chart.width;
  options.push_back(
      {"--width",
       "  --width=PIXELS         the width of a PNG chart, " + std::to_string(narrowest) + " to " +
           std::to_string(widest) + " (default " + std::to_string(defaultWidth) + ")\n",
       [&width](const std::string& value) {
         int pixels = 0;
         const auto [end, error] =
             std::from_chars(value.data(), value.data() + value.size(), pixels);
         if (error != std::errc() || end != value.data() + value.size() || pixels < narrowest ||
             pixels > widest)
           return "--width must be a number of pixels from " + std::to_string(narrowest) + " to " +
                  std::to_string(widest) + ", not '" + value + "'";
         width = pixels;
         return std::string();
       }});
  return options;
}

}  // namespace

std::string chartHelp() {
  PlaceRequest unused;
  ChartRequest chart;
  return "Options of chart (the place as for print, or a saved town):\n" +
         optionsHelp(chartOptions(unused, chart)) +
         "\n"
         "Exit status: 0 drawn, 1 the file could not be written, 2 a bad option or a\n"
         "parameter the window would refuse.\n";
}

std::vector<Option> chartOptionList() {
  PlaceRequest request;
  ChartRequest chart;
  return spellingsOf(chartOptions(request, chart));
}

int chartSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  PlaceRequest request;
  bool help = false;
  ChartRequest chart;
  if (std::string complaint = parseOptions(arguments, chartOptions(request, chart), help);
      !complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (help) {
    context.out << subcommandUsage("chart");
    return finishStandardOutput(context.out, context.err);
  }
  render::ImageFormat format = render::ImageFormat::pdf;
  if (!request.outputPath) {
    context.err << commandLineError(context.command,
                                    "chart needs --output=FILE.pdf, FILE.svg or FILE.png");
    return 2;
  }
  if (!render::imageFormatOf(*request.outputPath, format)) {
    context.err << commandLineError(
        context.command,
        "--output must name a .pdf, .svg or .png file, not '" + *request.outputPath + "'");
    return 2;
  }
  if (chart.width && format != render::ImageFormat::png) {
    context.err << commandLineError(context.command, "--width is for a .png chart");
    return 2;
  }
  std::string complaint = checkSavedTown(chart.town);
  if (complaint.empty()) complaint = fillSavedTown(chart.town, request, context);
  if (!complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (const int status = applyPlace(request, context); status != 0) return status;

  auto state = std::make_unique<ProgramState>();
  PeriodQuery query = periodQuery(request, PeriodOutput::chart, context);
  query.model = chart.model;
  const PeriodOutcome computed = computePeriod(query, *state);
  if (!computed.ok()) return reportRefusal(*computed.refusal, context);

  const render::Formats* formats = requireFormats(context);
  if (formats == nullptr) return 1;
  render::ChartData data = render::yearChart(*state);
  data.town = computed.period.table.place.name;  // as typed
  if (chart.model == YearModel::precise) data.model = precise::preciseModelName;
  std::string unknownLanguage;  // --lang was read with the options
  data.language =
      requestedLanguage(chart.lang, formats->documentLanguage, context, unknownLanguage);
  const std::string image = formats->chartImage(data, format, chart.width.value_or(defaultWidth));
  errno = 0;  // a closed pipe is told by the write's own fault
  const platform::Status written = image.empty()
                                       ? platform::Status::failure("the chart could not be drawn")
                                       : writeOutputFile(context, *request.outputPath, image);
  if (!written) {
    if (readerHasGone()) return closedPipeStatus;
    context.err << programName << ": " << places::safeText(written.message) << "\n";
    return 1;
  }
  return 0;
}
