// The shared place options and the filled main window they describe.
#include "cli/place_options.h"

#include "app/form1.h"
#include "app/parameters.h"

namespace {

constexpr std::string_view defaultAltitude = "0.002444";
constexpr int driverCount = 6;

// A month of START-END: one or two digits, not 0. The window's dialog takes
// any two characters and refuses only 0 (13 counts as a 31-day month), so
// the command line takes what the dialog would; 0 would make it ask for ever.
std::optional<int> monthNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return std::nullopt;
  return value;
}

std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// An option that fills a box of the window with its text.
Option boxOption(std::string_view name, std::string_view control, std::string help,
                 PlaceRequest& request, const TextConverter& toCodePage) {
  return {name, std::move(help), [name, control, &request, toCodePage](const std::string& value) {
            bool complete = true;
            std::string text = toCodePage ? toCodePage(value, complete) : value;
            if (!complete)
              return std::string(name) + " holds characters the program cannot keep: '" + value +
                     "'";
            request.boxes[std::string(control)] = text;
            return std::string();
          }};
}

std::string applySummertime(PlaceRequest& request, const std::string& value) {
  if (value == "no") {
    request.summertimeOption = "Option1";
    return "";
  }
  if (value == "yes") {
    request.summertimeOption = "Option2";
    return "";
  }
  const std::size_t dash = value.find('-');
  std::optional<int> start, end;
  if (dash != std::string::npos) {
    start = monthNumber(std::string_view(value).substr(0, dash));
    end = monthNumber(std::string_view(value).substr(dash + 1));
  }
  if (!start || !end)
    return "--summertime must be no, yes or START-END with months 1 to 99, not '" + value + "'";
  request.summertimeOption = "Option3";
  // Answered as the user would overwrite the dialog's default "Start=03  End=10".
  request.summertimeAnswer = "Start=" + twoDigits(*start) + "  End=" + twoDigits(*end);
  return "";
}

std::string driverHelp() {
  std::string text = "  --driver=1..6          printer driver (default 6):\n";
  for (std::size_t i = 0; i < printerDriverItems.size(); ++i)
    text += "                           " + std::to_string(i + 1) +
            std::string(printerDriverItems[i]) + "\n";
  return text;
}

}  // namespace

std::vector<Option> placeOptions(PlaceRequest& request, const TextConverter& toCodePage) {
  std::vector<Option> options = {
      boxOption("--year", "Text1", "  --year=YEAR            the year, for example 1995\n", request,
                toCodePage),
      boxOption("--town", "Text3",
                "  --town=NAME            the town name (its first 21 characters are kept)\n",
                request, toCodePage),
      boxOption("--longitude", "Text4",
                "  --longitude=D.MMSS     degrees.minutesseconds, negative west: 8.2359\n",
                request, toCodePage),
      boxOption("--latitude", "Text5",
                "  --latitude=D.MMSS      degrees.minutesseconds, negative south: 47.4559\n",
                request, toCodePage),
      boxOption("--time-zone", "Text6",
                "  --time-zone=HOURS      hours east of Greenwich: 1, 0, -5, 5.5\n", request,
                toCodePage),
      boxOption("--altitude", "Text2",
                "  --altitude=DEGREES     altitude of the sun's centre (default 0.002444)\n",
                request, toCodePage),
  };
  options.push_back({"--summertime",
                     "  --summertime=no|yes|START-END\n"
                     "                         no (default), yes (last weekend of March to last\n"
                     "                         weekend of October) or between the last weekends\n"
                     "                         of the months START and END (1 to 99), e.g. 4-9\n",
                     [&request](const std::string& value) {
                       return applySummertime(request, value);
                     }});
  options.push_back({"--driver", driverHelp(), [&request](const std::string& value) {
                       if (value.size() != 1 || value[0] < '1' || value[0] > '0' + driverCount)
                         return "--driver must be a number from 1 to 6, not '" + value + "'";
                       request.driver = value[0] - '0';
                       return std::string();
                     }});
  options.push_back(
      {"--output",
       "  --output=DEST          write to the file DEST (its old contents replaced) instead\n"
       "                         of the standard output\n"
       "                         (lp or lp:QUEUE: to the print spooler)\n",
       [&request](const std::string& value) {
         if (value.empty()) return std::string("--output needs a file name");
         request.outputPath = value;
         return std::string();
       }});
  return options;
}

PlaceRun::PlaceRun(const PlaceRequest& request, std::ostream& err, platform::Printer& printer)
    : dialogs_(err, programName, request.summertimeAnswer),
      platform_{window_, dialogs_, screen, printer, storage_, silence_, silence_} {
  loadForm1(state, platform_);
  // The boxes as the user would leave them.
  window_.setText("Text2", defaultAltitude);
  for (const auto& [control, text] : request.boxes) window_.setText(control, text);
  window_.setSelected(request.summertimeOption, true);
  window_.setText("combo1", printerDriverItems[request.driver - 1]);
}
