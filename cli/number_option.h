// The numbers of the command line's options: a value that is not wholly a
// plain number of its form (solar/numeric_value.h) is refused with the
// option's name, the text and a hint for a likely slip.
#pragma once

#include <string>
#include <string_view>

#include "solar/numeric_value.h"

// "" when `value` is a plain number of `form`; otherwise the complaint
// "NAME must be WHAT, not 'VALUE'", with a hint where one helps: a decimal
// comma ("use a point: 47.22"), blanks, a typographic minus, hours and
// minutes for hours.
std::string numberComplaint(std::string_view name, std::string_view value, NumberForm form,
                            std::string_view what);
