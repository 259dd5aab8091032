// A document's language as the formats module reads it: its texts from the
// program's message catalogs (gettext's .mo files, read with Boost.Locale,
// whatever locales the system has), its month names, dates and digits
// from ICU's locale data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/document_language.h"

namespace render {

// The language `code` (one of documentLanguages), its catalog found as
// FOLDER/CODE/LC_MESSAGES/sunrise.mo in the first of `folders` that has one.
// English, or a language whose catalog is not there, has the program's own
// texts (and for the latter its locale data all the same).
DocumentLanguage documentLanguage(std::string_view code, const std::vector<std::string>& folders);

}  // namespace render
