// The form page, its script and the page of a refusal, written by hand: a
// fixed shape of elements whose every text goes through htmlEscaped.
#include "web/form_page.h"

#include "output/sheet_html.h"

namespace web {

namespace {

constexpr std::string_view pageStyle = R"(
:root { color: #000; background: #fff; font-family: "DejaVu Sans", Verdana, sans-serif; }
body { margin: 1.5em auto; max-width: 40em; padding: 0 1em; line-height: 1.4; }
h1 { font-size: 1.5em; margin: 0 0 0.4em; }
fieldset { border: 1px solid #999; margin: 0 0 1em; padding: 0.6em 0.8em; }
legend { font-weight: bold; }
label { display: block; margin: 0.4em 0 0.1em; }
input, select, button { font: inherit; box-sizing: border-box; width: 100%; padding: 0.3em; }
.pair { display: flex; gap: 0.8em; }
.pair > div { flex: 1 1 0; }
p.hint { font-size: 0.85em; color: #333; margin: 0.3em 0 0; }
button { width: auto; padding: 0.4em 1.4em; font-weight: bold; }
p.message { white-space: pre-wrap; border-left: 4px solid #a00; padding: 0.3em 0.8em; }
)";

std::string pageHead(std::string_view title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         htmlEscaped(title) + "</title>\n<style>" + std::string(pageStyle) + "</style>\n";
}

std::string option(std::string_view value, std::string_view label, bool selected = false) {
  return "<option value=\"" + htmlEscaped(value) + "\"" + (selected ? " selected" : "") + ">" +
         htmlEscaped(label) + "</option>\n";
}

std::string field(std::string_view name, std::string_view label, std::string_view attributes) {
  return "<label for=\"" + std::string(name) + "\">" + htmlEscaped(label) +
         "</label>\n<input id=\"" + std::string(name) + "\" name=\"" + std::string(name) + "\" " +
         std::string(attributes) + ">\n";
}

}  // namespace

// The languages of the documents, each named in itself.
constexpr std::string_view languageNames[][2] = {
    {"en", "English"},   {"de", "Deutsch"}, {"es", "Español"}, {"fr", "Français"},
    {"pt", "Português"}, {"pl", "Polski"},  {"hi", "हिन्दी"},   {"ar", "العربية"}};

std::string formPage(int year, const std::vector<SavedTown>& towns, std::string_view language) {
  std::string h = pageHead("Sunrise and sunset: the year at a place");
  h += "<script src=\"form.js\" defer></script>\n</head>\n<body>\n";
  h += "<h1>Sunrise and sunset, the whole year</h1>\n";
  h += "<form method=\"get\" action=\"sheet.html\">\n";
  h += "<fieldset>\n<legend>The place</legend>\n";
  h += field("place", "A city of the world",
             "list=\"cities\" autocomplete=\"off\" placeholder=\"Zürich, Sydney, Australia\"");
  h += "<datalist id=\"cities\"></datalist>\n";
  h += "<p class=\"hint\">A name several cities have takes its country: "
       "\"Sydney, Australia\".</p>\n";
  if (!towns.empty()) {
    h += "<label for=\"saved\">or a town of the town file</label>\n"
         "<select id=\"saved\" name=\"saved\">\n" +
         option("", "(none)", true);
    for (const SavedTown& t : towns) h += option("#" + std::to_string(t.number), t.name);
    h += "</select>\n";
  }
  h += "<p class=\"hint\">or a town's coordinates, with its time zone:</p>\n";
  h += field("town", "Town name", "maxlength=\"64\"");
  h += "<div class=\"pair\"><div>\n" +
       field("longitude", "Longitude (D.MMSS, west negative)",
             "inputmode=\"decimal\" placeholder=\"8.3300\"") +
       "</div><div>\n" +
       field("latitude", "Latitude (D.MMSS, south negative)",
             "inputmode=\"decimal\" placeholder=\"47.2200\"") +
       "</div></div>\n";
  h += field("zone", "Time zone",
             "list=\"zones\" autocomplete=\"off\" placeholder=\"Europe/Zurich\"");
  h += "<datalist id=\"zones\"></datalist>\n";
  h += "</fieldset>\n<fieldset>\n<legend>The year</legend>\n";
  h += field("year", "Year", "inputmode=\"numeric\" value=\"" + std::to_string(year) + "\"");
  h += "<label for=\"altitude\">Sunrise and sunset when</label>\n"
       "<select id=\"altitude\" name=\"altitude\">\n";
  bool first = true;
  for (const AltitudeChoice& a : altitudeChoices) {
    h += option(a.degrees, a.label, first);
    first = false;
  }
  h += "</select>\n";
  h += "<label for=\"model\">Model</label>\n<select id=\"model\" name=\"model\">\n" +
       option("classic", "classic (the printed table's seconds)", true) +
       option("precise", "precise") + "</select>\n";
  h += "<label for=\"lang\">Language of the sheet</label>\n<select id=\"lang\" name=\"lang\">\n";
  for (const auto& [code, name] : languageNames)
    h += option(code, name, code == (language.empty() ? std::string_view("en") : language));
  h += "</select>\n";
  h += "<label for=\"paper\">Paper of the PDF</label>\n<select id=\"paper\" name=\"paper\">\n" +
       option("a4", "A4", true) + option("letter", "Letter") + "</select>\n";
  h += "</fieldset>\n<button type=\"submit\">Show the year</button>\n</form>\n";
  return h + "</body>\n</html>\n";
}

std::string messagePage(std::string_view title, std::string_view message) {
  return pageHead(title) + "</head>\n<body>\n<h1>" + htmlEscaped(title) +
         "</h1>\n<p class=\"message\">" + htmlEscaped(message) +
         "</p>\n<p><a href=\"/\">Back to the form</a></p>\n</body>\n</html>\n";
}

// Suggestions while a name is typed, a quarter of a second after the last
// key; the answers are put into the lists as text, never as markup.
const std::string_view formScript = R"(
"use strict";
function suggest(inputId, listId, path, pick) {
  const input = document.getElementById(inputId);
  const list = document.getElementById(listId);
  if (!input || !list) return;
  let timer = 0;
  let asked = "";
  input.addEventListener("input", () => {
    clearTimeout(timer);
    timer = setTimeout(async () => {
      const text = input.value.trim();
      if (text.length < 2 || text === asked) return;
      asked = text;
      try {
        const answer = await fetch(path + "?q=" + encodeURIComponent(text));
        if (!answer.ok) return;
        const found = await answer.json();
        list.replaceChildren();
        for (const value of pick(found)) {
          const option = document.createElement("option");
          option.value = value;
          list.appendChild(option);
        }
      } catch (e) {
        // No suggestions: the form still works as typed.
      }
    }, 250);
  });
}
// The empty fields are left out of the address, which is then shorter to
// keep or send; back on the page they are fields again.
const form = document.querySelector("form");
if (form) {
  form.addEventListener("submit", () => {
    for (const field of form.elements)
      if (field.name && field.value === "") field.disabled = true;
  });
  window.addEventListener("pageshow", () => {
    for (const field of form.elements) field.disabled = false;
  });
}
suggest("place", "cities", "places.json",
        found => found.cities.map(c => c.place || c.name).concat(found.near));
suggest("zone", "zones", "zones.json",
        found => found.zones.map(z => z.name).concat(found.near));
)";

}  // namespace web
