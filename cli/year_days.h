// The days of a requested year as the exports and the year sheet take them:
// the year read and computed as CALCULATE computes it, the place described
// as it was typed, and the numbers behind each day entry.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/year_model.h"
#include "output/export_table.h"
#include "solar/program_state.h"
#include "solar/year_request.h"

// Reads `request` into `state` and computes its year. The first year of
// `table` (no days yet) describes the place: its name and coordinates as
// typed, `summertime` ("no", "yes", "4-9") and the altitude as given, then
// the zone and the decimal degrees. Appends the days from `first` to `last`
// that fall in the year (unset: from 1 January, to 31 December). Returns 0, or 2 after a message on
// `context.err`: the window's refusal, a year outside the years a request takes (naming `command`),
// or a zone's year whose clock changes the database does not hold.
// The year is computed in `model` (cli/year_model.h), with the clocks of
// `scales` for the precise one (read on its first year).
int appendRequestedYear(const YearRequest& request, std::string_view summertime,
                        std::optional<std::chrono::year_month_day> first,
                        std::optional<std::chrono::year_month_day> last, ProgramState& state,
                        ExportTable& table, const CliContext& context, std::string_view command,
                        YearModel model, std::optional<precise::TimeScales>& scales);
