// The options that name a year and a place, shared by the subcommands that
// compute one (print, export, chart, sheet, today, next, wait, schedule):
// the texts as the user types them into the window's boxes, the
// summertime choice, the printer driver and the output; and the query they
// make for the computation, read and computed as the window's own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/options.h"
#include "computation/period.h"
#include "computation/year_request.h"
#include "output/printer_setup.h"
#include "solar/clock_rule.h"
#include "solar/program_state.h"

struct PlaceRequest {
  // The texts as given (UTF-8); unset: the option was not given.
  std::optional<std::string> year, town, longitude, latitude, timeZone, altitude;
  // The town's name in code page 850 when it comes from a town record or
  // the locations file (written plainly there); unset for a typed --town,
  // which the printed table takes only when its code page holds it.
  std::optional<std::string> classicTown;
  SummertimeChoice summertime = SummertimeChoice::no;
  std::optional<SummertimeMonths> months;  // of --summertime=START-END
  std::string summertimeText = "no";       // --summertime as given
  int driver = printerDriverCount;
  std::optional<std::string> outputPath;
  bool summertimeGiven = false;              // --summertime was given
  std::optional<std::string> placeName;      // --place: a city of the locations database
  std::optional<std::string> locationsPath;  // --locations: another database file
  // The state and the country of the city --place chose (UTF-8; empty
  // without --place or for a city of no state).
  std::string placeState, placeCountry;
  std::string placeCountryCode;  // the country's ISO 3166 letters, "CH"
  // --zone: a zone of the zone database in the place of --time-zone and
  // --summertime (which it refuses beside it) and of the zone --place brings.
  std::optional<std::string> zoneName;
  // The clock of a zone, in the place of the typed time zone and the
  // summertime rule (of --zone, or the place's zone of --place).
  std::shared_ptr<const ClockRule> clock;
};

// --year --town --longitude --latitude --time-zone --zone --altitude
// --summertime --place --locations --driver --output, in the order of their
// help lines; each writes into
// `request` (which must outlive the options). Texts and file names are kept
// as typed.
std::vector<Option> placeOptions(PlaceRequest& request);

// For --place and --zone; call it after the options are read. The city
// chosen from the locations database gives the town name, the longitude and
// the latitude, and its zone (or, with --summertime, the zone's standard
// offset as the time zone; with --time-zone or --zone, nothing). The zone
// of --zone or of the place becomes `request.clock`. Returns 0, or the exit
// status after a message on `context.err`: 2 for no locations database, no
// such city, several, --place together with --town, --longitude or
// --latitude, --zone together with --time-zone or --summertime, a zone the
// zone database does not know, no zone database, or a year whose clock
// changes the database does not hold.
int applyPlace(PlaceRequest& request, const CliContext& context);

// The query of the options for `output`: the place as typed (a saved or
// found town's code page 850 bytes as its classic name), the clock, the
// altitude and the year (unset: this year by the clock of `context`).
PeriodQuery periodQuery(const PlaceRequest& request, PeriodOutput output,
                        const CliContext& context);

// Writes the step's refusal on `context.err` (with the hint to the
// subcommand's --help when it names an option); returns its exit status.
int reportRefusal(const PeriodRefusal& refusal, const CliContext& context);
