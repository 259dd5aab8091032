// "sunrise zones": lists the time zones of the zone database whose name
// contains a text, with their standard time and whether they keep
// summertime in the year, so a user finds the name --zone takes.
#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/subcommands.h"
#include "places/letters.h"
#include "solar/clock_rule.h"
#include "zones/zone_clock.h"

namespace {

constexpr std::string_view zoneHeading = "zone";
constexpr std::string_view standardHeading = "standard time";
constexpr std::string_view summertimeHeading = "summertime in ";
constexpr std::string_view gmt = "GMT";
constexpr std::string_view yes = "yes";
constexpr std::string_view no = "no";
constexpr std::size_t columnGap = 2;

std::string unknownText() {
  return "not known (the database ends in " + std::to_string(lastListedZoneYear) + ")";
}

struct ZonesRequest {
  std::optional<int> year;
};

std::vector<Option> zonesOptions(ZonesRequest& request) {
  return {yearOption(request.year,
                     "  -y, --year=YEAR        the year of the standard times and summertimes\n"
                     "                         (default: this one)\n")};
}

// A zone name is a file name of the database: anything but printable ASCII
// is shown as "?", so no stray byte reaches the terminal.
std::string printable(std::string text) {
  for (char& c : text)
    if (c < ' ' || c > '~') c = '?';
  return text;
}

}  // namespace

std::string zonesHelp() {
  ZonesRequest unused;
  return "Lists the time zones of the zone database whose name contains TEXT (small or\n"
         "capital letters; without TEXT: every zone), each with its standard time when\n"
         "the year begins and whether it keeps summertime in the year. The names are\n"
         "what --zone takes.\n"
         "\n"
         "Options of zones:\n" +
         optionsHelp(zonesOptions(unused)) +
         "\n"
         "The database is installed by the Debian package tzdata.\n"
         "Exit status: 0 listed, 1 the output could not be written, 2 no zone has TEXT\n"
         "in its name, a bad option, or no database.\n";
}

int zonesSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  std::vector<std::string> texts;
  ZonesRequest request;
  bool help = false;
  if (std::string complaint = parseOptions(arguments, zonesOptions(request), help, &texts);
      !complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (help) {
    context.out << subcommandUsage("zones");
    return finishStandardOutput(context.out, context.err);
  }
  if (texts.size() > 1) {
    context.err << commandLineError(context.command, "zones takes at most one TEXT to look for");
    return 2;
  }
  const std::string text = texts.empty() ? "" : texts.front();
  const int year = request.year.value_or(currentYear(timeNow(context)));
  const ZoneListing listing = listZones(text, year);
  if (listing.fault != ZoneFault::none) {
    context.err << programName << ": " << listing.message << "\n";
    return 2;
  }
  if (listing.zones.empty()) {
    context.err << programName << ": no time zone has '" << places::safeText(text)
                << "' in its name.\n";
    return 2;
  }
  std::size_t nameWidth = zoneHeading.size();
  for (const ZoneSummary& z : listing.zones) nameWidth = std::max(nameWidth, z.name.size());
  nameWidth += columnGap;
  const std::size_t offsetWidth = standardHeading.size() + columnGap;
  context.out << places::padded(zoneHeading, nameWidth)
              << places::padded(standardHeading, offsetWidth) << summertimeHeading << year << "\n";
  for (const ZoneSummary& z : listing.zones)
    context.out << places::padded(printable(z.name), nameWidth)
                << places::padded(std::string(gmt) + clockOffsetText(z.standardOffsetSeconds),
                                  offsetWidth)
                << (!z.known       ? unknownText()
                    : z.summertime ? yes
                                   : no)
                << "\n";
  return finishStandardOutput(context.out, context.err);
}
