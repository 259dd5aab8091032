// The explanation and information boxes, text by text.
#include "app/info_boxes.h"

#include <map>
#include <string>

#include "app/form1_controls.h"
#include "solar/town_fields.h"

namespace {

using platform::Buttons;

std::string linesAfterBreaks(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (std::string_view line : lines) {
    s += platform::messageLineBreak;
    s += line;
  }
  return s;
}

std::string joinedLines(std::initializer_list<std::string_view> lines) {
  std::string s;
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) s += platform::messageLineBreak;
    s += line;
    first = false;
  }
  return s;
}

const ExplanationBox yearBox{
    "Please input the year for the calculation into the left inputbox; 4 numbers necessary",
    "INPUT YEAR", Buttons::Ok};

const ExplanationBox altitudeBox{
    std::string("The mathematical calculation of ephemeris refer to the centre of the celestial "
                "bodies. The centre of the sun then appears ") +
        "at the geocentric horizon (at centre of the earth). But for observations of sunrise "
        "and sunset the visible " +
        "upper limb of the sun at topocentric horizon is normally used (at earth surface). "
        "Please note following " +
        "angular deflections: horizontal parallax (HP), apparent semidiameter of the sun (s), "
        "opt. refraction (R):" +
        linesAfterBreaks({
            "(geocentr.altit.= 0 degree visible altit.+HP-R-s= 0+8.8''+34'+16'= ca.-50')",
            "norm.definition,upper limb at topocentr.horizon +refraction,altitude=-50'",
            "sun centre at geocentr.(true) horizon, without refraction,  altitude= 0 deg",
            "for AGNIHOTRA,sun centre at topocentr.h.,without refraktion,altitude=+8.8''",
            "civil twilight,sun centre,without refraction,               altitude=-6 deg",
            "nautical twilight,sun centre,without refraction,            altitude=-12deg",
            "astronomical twilight,sun centre,without refraction,        altitude=-18deg",
            "input degrees: -0.833333/0/0.002444/-6/-12/-18",
        }),
    "Visible position and calculated position of the sun:", Buttons::Ok};

const ExplanationBox altitudeHintBox{
    "input the angle of suns altitude (in degrees). For the pyramid fire AGNIHOTRA 0.002444 "
    "degree is already entered. No changing necessary.",
    "", Buttons::Ok};

const ExplanationBox summertimeBox{
    linesAfterBreaks({
        "   In Europe clocks are advanced 1 h for summertime (MESZ=MEZ+1h)",
        "   from sunday last weekend in march ... to saturday last weekend",
        "   in october. At <summertime yes> this is automatically.",
        "               At <summertime no> there is no change.",
        "               At <individual> you can choose the month",
        "               of beginning and the month of end.",
    }),
    "Information of summertime changes", Buttons::Ok};

const ExplanationBox townNameBox{
    "Please input the name of the town. (max. " + std::to_string(townNameWidth) + " letters) ",
    "INPUT NAME OF TOWN", Buttons::Ok};

const ExplanationBox longitudeBox{
    "Please input the geogr.longitude of the town.  Example: 8.2359 for "
    "8degree23'59''longitude east   (Attention: negative, if longitude west! Example: -8.2359)",
    "INPUT LONGITUDE", Buttons::OkCancel};

const ExplanationBox latitudeBox{
    "Please input the geogr.latitude of the town.  Example: 47.5930 for "
    "47degree59'30''latitude north.  (Attention: negative, if latitude south! Example: -47.5930)",
    "INPUT LATITUDE", Buttons::OkCancel};

const ExplanationBox timeZoneBox{
    "Please input the time zone: for MEZ 1, for GMT 0, for New York -5, for Los Angeles -8, "
    "for Sydney 10, for Bombay 5.5, for Turkey 2. (time difference to Greenwich Mean Time) "
    "(Attention: negativ, if west of Greenwich) "
    "Or type the name of a time zone, for example America/New_York or new york: its own "
    "summertime is then used (sunrise zones lists the names).",
    "INPUT TIME ZONE", Buttons::OkCancel};

const ExplanationBox informationBox{
    joinedLines({
        "    EXACT CALCULATION OF SUNRISE AND SUNSET TIMINGS",
        "",
        "    This free program computes the times of sunrise and sunset",
        "    to the second, for every day of one year and one place,",
        "    shows them month by month on the screen and prints the",
        "    year table on two sheets. Towns are kept in the file",
        "    <Dataorte> in the current folder.",
        "",
        "    There is nothing to order: the program and its source",
        "    code come together; README.md explains its use.",
        "",
        "    Clear skies at sunrise and sunset!",
    }),
    "Information", Buttons::Ok};

const ExplanationBox termsOfUseBox{
    joinedLines({
        "    TERMS OF USE",
        "",
        "    This is a free program for computing sunrise and sunset",
        "    tables. It may be used, copied, changed and passed on under",
        "    the MIT licence; the LICENSE file kept with the program",
        "    holds its full text and the copyright notice.",
        "",
        "    The source code is kept with the program (see README.md).",
        "",
        "    The program comes without any warranty: check the times",
        "    before relying on them.",
    }),
    "COPYRIGHT", Buttons::Ok};

const std::map<std::string, std::vector<ExplanationBox>, std::less<>>& boxesByButton() {
  static const std::map<std::string, std::vector<ExplanationBox>, std::less<>> table = {
      {form1::yearExplanation, {yearBox}},
      {form1::altitudeExplanation, {altitudeBox, altitudeHintBox}},
      {form1::summertimeExplanation, {summertimeBox}},
      {form1::townExplanation, {townNameBox}},
      {form1::longitudeExplanation, {longitudeBox}},
      {form1::latitudeExplanation, {latitudeBox}},
      {form1::timeZoneExplanation, {timeZoneBox}},
      {form1::informationButton, {informationBox}},
      {form1::copyrightButton, {termsOfUseBox}},
  };
  return table;
}

}  // namespace

const std::vector<ExplanationBox>& explanationBoxes(std::string_view button) {
  static const std::vector<ExplanationBox> none;
  auto it = boxesByButton().find(button);
  return it == boxesByButton().end() ? none : it->second;
}

bool showExplanation(platform::Dialogs& dialogs, std::string_view button) {
  const std::vector<ExplanationBox>& boxes = explanationBoxes(button);
  // Which button closes a box makes no difference.
  for (const ExplanationBox& box : boxes)
    static_cast<void>(dialogs.messageBox(box.message, box.title, box.buttons));
  return !boxes.empty();
}
