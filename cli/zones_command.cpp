// "sunrise zones": lists the time zones of the zone database whose name
// contains a text, with their standard time and whether they keep
// summertime in the year, so a user finds the name --zone takes.
#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/subcommands.h"
#include "computation/period.h"
#include "places/letters.h"
#include "places/near_zones.h"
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

}  // namespace

std::string zonesHelp() {
  ZonesRequest unused;
  return "Lists the time zones of the zone database whose name contains TEXT (small or\n"
         "capital letters, a space for an underscore: \"new york\"; without TEXT: every\n"
         "zone), each with its standard time when the year begins and whether it keeps\n"
         "summertime in the year. The names are what --zone takes. When none has TEXT\n"
         "in its name, the nearest names are offered.\n"
         "\n"
         "Options of zones:\n" +
         optionsHelp(zonesOptions(unused)) +
         "\n"
         "The database is installed by the Debian package tzdata.\n"
         "Exit status: 0 listed, 1 the output could not be written, 2 no zone has TEXT\n"
         "in its name, a bad option, or no database.\n";
}

std::vector<Option> zonesOptionList() {
  ZonesRequest unused;
  return spellingsOf(zonesOptions(unused));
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
  const int year = request.year.value_or(thisYear(timeNow(context)));
  const ZoneListing listing = listZones(places::searchedZoneText(text), year);
  if (listing.fault != ZoneFault::none) {
    context.err << programName << ": " << listing.message << "\n";
    return 2;
  }
  if (listing.zones.empty()) {
    context.err << programName << ": no time zone has '" << places::safeText(text)
                << "' in its name.\n";
    const std::vector<std::string> near = places::nearZones(text, year);
    if (!near.empty()) {
      context.err << "Near names:";
      for (std::size_t i = 0; i < near.size(); ++i) context.err << (i ? ", " : " ") << near[i];
      context.err << ".\n";
    }
    return 2;
  }
  std::size_t nameWidth = zoneHeading.size();
  for (const ZoneSummary& z : listing.zones) nameWidth = std::max(nameWidth, z.name.size());
  nameWidth += columnGap;
  const std::size_t offsetWidth = standardHeading.size() + columnGap;
  context.out << places::padded(zoneHeading, nameWidth)
              << places::padded(standardHeading, offsetWidth) << summertimeHeading << year << "\n";
  for (const ZoneSummary& z : listing.zones)
    context.out << places::padded(places::printableZone(z.name), nameWidth)
                << places::padded(std::string(gmt) + clockOffsetText(z.standardOffsetSeconds),
                                  offsetWidth)
                << (!z.known       ? unknownText()
                    : z.summertime ? yes
                                   : no)
                << "\n";
  return finishStandardOutput(context.out, context.err);
}
