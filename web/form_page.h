// The pages of the web face that no subcommand makes: the form that asks
// for the place and the year, its small script (suggestions as one types;
// the form works without it), and the page of a refusal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "web/web_face.h"

namespace web {

// The form, sent to /sheet.html: a city, a town of the town file, or a
// town's coordinates with its zone; the year (`year` filled in), the
// altitude's usual choices, the model, the language of the documents
// (`language` chosen; empty: English) and the paper.
std::string formPage(int year, const std::vector<SavedTown>& towns, std::string_view language);

// A page that says `title` and `message` (every text escaped), with a link
// back to the form.
std::string messagePage(std::string_view title, std::string_view message);

// The altitudes the form offers, as the command line takes them.
struct AltitudeChoice {
  std::string_view degrees;  // the text of --altitude
  std::string_view label;
};
inline constexpr AltitudeChoice altitudeChoices[] = {
    {"0.002444", "the sun's centre at the horizon (as the printed table)"},
    {"-0.833333", "the sun's upper limb, with refraction (as almanacs)"},
    {"-6", "civil twilight (-6°)"},
    {"-12", "nautical twilight (-12°)"},
    {"-18", "astronomical twilight (-18°)"},
};

// The script of the form, served as /form.js: it asks /places.json and
// /zones.json for suggestions while a name is typed.
extern const std::string_view formScript;

}  // namespace web
