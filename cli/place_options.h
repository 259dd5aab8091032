// The options that name a year and a place, shared by the subcommands that
// compute one (print, and those to come): the texts as they would be typed
// into the main window's boxes, the summertime choice, the printer driver
// and the output. And the program as the window's CALC+PRINT finds it,
// with those boxes filled, on the command-line platform.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/form1_controls.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "platform/cli/command_line_platform.h"
#include "platform/platform.h"
#include "solar/clock_rule.h"
#include "solar/program_state.h"

struct PlaceRequest {
  std::map<std::string, std::string, std::less<>> boxes;  // window control -> text
  std::string summertimeOption = form1::summertimeNo;
  std::string summertimeAnswer;  // for the month dialog of Option3
  int driver = 6;
  std::optional<std::string> outputPath;
  bool summertimeGiven = false;              // --summertime was given
  std::optional<std::string> placeName;      // --place: a city of the locations database
  std::optional<std::string> locationsPath;  // --locations: another database file
  // --zone: a zone of the zone database in the place of --time-zone and
  // --summertime (which it refuses beside it) and of the zone --place brings.
  std::optional<std::string> zoneName;
  // The clock of a zone, in the place of the typed time zone and the
  // window's summertime rule (of --zone, or the place's zone of --place).
  std::shared_ptr<const ClockRule> clock;
};

// --year --town --longitude --latitude --time-zone --zone --altitude
// --summertime --place --locations --driver --output, in the order of their
// help lines; each writes into
// `request` (which must outlive the options). Box texts are turned into the
// code page with `toCodePage`; a file name is kept as it is.
std::vector<Option> placeOptions(PlaceRequest& request, const TextConverter& toCodePage);

// For --place and --zone; call it after the options are read. The city
// chosen from the locations database gives the town name, the longitude and
// the latitude boxes, and its zone (or, with --summertime, the zone's
// standard offset as the time zone; with --time-zone or --zone, nothing).
// The zone of --zone or of the place becomes `request.clock`, its standard
// offset when the year begins the time zone box. Returns 0, or the exit
// status after a message on `context.err`: 2 for no locations database, no
// such city, several, --place together with --town, --longitude or
// --latitude, --zone together with --time-zone or --summertime, a zone the
// zone database does not know, no zone database, or a year whose clock
// changes the database does not hold.
int applyPlace(PlaceRequest& request, const CliContext& context);

// The main window loaded as at the program's start, its boxes then filled
// from the request as the user would leave them before clicking a command.
// Message boxes go to `err`, the printer is `printer`.
class PlaceRun {
 public:
  PlaceRun(const PlaceRequest& request, std::ostream& err, platform::Printer& printer);
  PlaceRun(const PlaceRun&) = delete;
  PlaceRun& operator=(const PlaceRun&) = delete;

  ProgramState state;
  platform::QuietScreen screen;
  platform::Platform& platform() { return platform_; }

 private:
  platform::MemoryWindow window_;
  platform::StreamDialogs dialogs_;
  platform::NoStorage storage_;
  platform::Silence silence_;
  platform::Platform platform_;
};
