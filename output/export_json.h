// The export as one JSON object: the place, the altitude and what it means,
// the model and its accuracy, and the days (one object a day, on a line of
// its own).
#pragma once

#include <string>
#include <string_view>

#include "output/document_language.h"
#include "output/export_table.h"

// How the times are computed and how close they come to the sky, as the
// README states it; written into every JSON export.
inline constexpr std::string_view modelDescription =
    "The sun's position from a series theory with planetary perturbations and "
    "nutation; for every day three refining steps for the sunrise from 06:00 "
    "local standard time and two for the sunset; the times rounded to the "
    "nearest second.";
inline constexpr std::string_view modelAccuracy =
    "The times are those of the printed table, to the second. Measured against a modern "
    "ephemeris (README: How exact the times are), they are about 1.1 s late, and within 2 s "
    "of the true instant on about 97 % of the days; in deep twilight at high latitudes and "
    "next to polar day and night a time can be a minute or two off, and most such days are "
    "marked settled: false.";

// What an altitude of the sun's centre means: the usual ones by name, any
// other as degrees above or below the horizon; in `language` where its
// catalog has the words, the degrees in its digits.
std::string altitudeMeaning(double degrees, const DocumentLanguage& language = englishLanguage());

// The accuracy of a model other than the classic: its own (modelAccuracy of
// the table) and, for a year after the known clocks, what the later clocks
// assume with the table's figures, in `language` where its catalog has the
// words (the figures in its digits and decimal separator).
std::string modelAccuracyText(const ExportTable& table,
                              const DocumentLanguage& language = englishLanguage());

// A text as a JSON string, in quotes: quotes, backslashes and control bytes
// escaped, UTF-8 kept as it is.
std::string jsonString(std::string_view text);

std::string exportJson(const ExportTable& table);
