// The reference town of the benchmarks, 1995 with summertime, read from the
// texts the user types as the window reads them.
#pragma once

#include "computation/year_request.h"
#include "output/printer_setup.h"
#include "solar/program_state.h"

inline ProgramState referenceTown() {
  YearRequest request;
  request.year = "1995";
  request.town = "REFERENCE TOWN";
  request.longitude = "8.2359";
  request.latitude = "47.4559";
  request.timeZone = "1";
  request.summertime = SummertimeChoice::yes;
  request.driver = printerDriverCount;
  ProgramState state;
  static_cast<void>(readYearRequest(request, state));
  return state;
}
