// Calendar arithmetic: Modified Julian Date of the computed date, the leap
// year, month lengths, day numbers and weekdays.
#pragma once

#include <cstdint>

#include "solar/program_state.h"
#include "solar/progress.h"

double modifiedJulianDate(const ProgramState& state, double hours);
// The whole-day part of it: modifiedJulianDate(state, h) is
// dayStartMjd(state) + h / 24, the same value, so the day loop takes it once
// a day.
double dayStartMjd(const ProgramState& state);
void decideLeapYear(ProgramState& state, Progress& progress);
int monthLength(const ProgramState& state, int month);
std::int16_t dayOfYear(const ProgramState& state, int month, int day);
int weekdayNumber(int day, int month, int year);
