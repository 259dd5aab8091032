// The export as CSV (RFC 4180): a header line, then one line a day, each
// ended by CR LF, for spreadsheets.
#pragma once

#include <string>

#include "output/export_table.h"

// Columns: date, weekday, sunrise, sunset, day length, UTC offset,
// summertime (yes/no), status. A day without a rise or a set leaves the
// three times empty and says why in the status. The offset and the
// summertime are those in force at the sunrise (at the sunset when the
// offset changes between them, its own time shows it).
std::string exportCsv(const ExportTable& table);
