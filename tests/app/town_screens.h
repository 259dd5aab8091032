// Helpers for the tests of the window's town commands: the seek's prompts,
// the screen line of a town, the town list's heading and the seeks as a
// user goes through them, over the town files of
// tests/towns/town_test_support.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/towns/town_test_support.h"

namespace towntest {

// What the seek shows on the screen, prompts with their "? ".
inline const std::string exactPrompt = "                 ...continue by button <ENTER>? ";
inline const std::string numberPrompt =
    " by which town number do you want to continue calculation?  No. <ENTER>!? ";
inline const std::string partialLine = " only a part of the letters are corresponding:";
inline const std::string partialPrompt =
    "            ...continue by button <ENTER>  ...exit by <e> <ENTER>? ";

// The screen line of a town row below 1000, written out column by column
// (from 1000 on the number alone fills columns 1 to 6).
inline std::string rowLine(int n, std::string_view name, std::string_view longitude = "",
                           std::string_view latitude = "", std::string_view timeZone = "") {
  std::string number = " " + std::to_string(n) + " ";
  if (number.size() < 5) number.resize(5, ' ');
  return number + pad(name, 21) + "     " + pad(longitude, 10) + "  " + pad(latitude, 10) + "  " +
         pad(timeZone, 5);
}

// The town list's heading and the prompt between its pages (SHOW, LIST).
inline const std::string listHeading =
    " No  town                      longitude   latitude    time zone";
inline const std::string nextPagePrompt =
    "        ...continue by button <ENTER>     ...or page No. <ENTER>? ";

// The screen line of town(name, i) as number i of the lists.
inline std::string townRow(int i, std::string_view name) {
  return rowLine(i, name, std::to_string(i) + ".1", std::to_string(i) + ".2", "1");
}

// Towns 1..10 with ULM as 3 and 9, and BERG in 4, 5 and 7.
inline std::string tenTowns() {
  const char* names[] = {"BONN",  "KIEL",    "ULM",   "HEIDELBERG", "BERGEN",
                         "ULMEN", "BAMBERG", "ESSEN", "ULM",        "HAMBURG"};
  std::string f;
  for (int i = 0; i < 10; ++i) f += town(names[i], i + 1);
  return f;
}

// Three towns, ulm as 2; the file holds the names in small letters.
inline std::string oneUlm() { return town("bonn", 1) + town("ulm", 2) + town("heidelberg", 3); }

inline std::string loadLine(int n) {
  return " loaded towns from diskette:  " + std::to_string(n) + " ";
}

// The seek's message boxes as "[title] message".
inline const std::string notFoundBox = "[FAULT]  sorry, name of this town not found !";

// One seek as the user goes through it, from the town file to the town it
// leaves current; the seek itself and the SEEK command of the window both
// go through every one of them.
struct SeekConversation {
  const char* what;
  std::string file;
  std::vector<std::optional<std::string>> replies;  // the seek's input box
  std::vector<std::string> lines;                   // typed at the screen prompts
  std::int16_t chosen;                              // the town number, 0 for none
  std::int16_t matchCount;
  std::string townName;  // current town afterwards ("BEFORE" when unchanged)
  std::vector<std::string> transcript;
  std::vector<std::string> boxes;  // message boxes only
};

inline const std::vector<SeekConversation>& seekConversations() {
  static const std::vector<SeekConversation> all = {
      {"ULM once",
       oneUlm(),
       {"ulm"},
       {""},
       2,
       1,
       "ULM",
       {"", loadLine(3), "", townRow(2, "ULM"), "", exactPrompt},
       {}},
      {"trailing blanks do not matter",
       oneUlm(),
       {"Ulm   "},
       {""},
       2,
       1,
       "ULM",
       {"", loadLine(3), "", townRow(2, "ULM"), "", exactPrompt},
       {}},
      {"ULM as 3 and 9, choice 3",
       tenTowns(),
       {"ulm"},
       {"", "", "3"},
       3,
       2,
       "ULM",
       {"", loadLine(10), "", townRow(3, "ULM"), "", exactPrompt, "", townRow(9, "ULM"), "",
        exactPrompt, numberPrompt + "3"},
       {}},
      {"ULM as 3 and 9, choice 0",
       tenTowns(),
       {"ulm"},
       {"", "", "0"},
       9,
       2,
       "ULM",
       {"", loadLine(10), "", townRow(3, "ULM"), "", exactPrompt, "", townRow(9, "ULM"), "",
        exactPrompt, numberPrompt + "0"},
       {}},
      {"a choice that names no loaded town is asked again",
       tenTowns(),
       {"ulm"},
       {"", "", "11", "-1", "x", "2"},
       2,
       2,
       "KIEL",
       {"", loadLine(10), "", townRow(3, "ULM"), "", exactPrompt, "", townRow(9, "ULM"), "",
        exactPrompt, numberPrompt + "11", numberPrompt + "-1", numberPrompt + "x",
        "Redo from start", numberPrompt + "2"},
       {}},
      {"BERG: ENTER, then e",
       tenTowns(),
       {"berg"},
       {"", "e"},
       4,
       2,
       "HEIDELBERG",
       {"", loadLine(10), partialLine, townRow(4, "HEIDELBERG"), partialPrompt, partialLine,
        townRow(5, "BERGEN"), partialPrompt + "e"},
       {}},
      {"BERG: every offer accepted; E and e-blank continue",
       tenTowns(),
       {"berg"},
       {"E", "e ", ""},
       7,
       3,
       "BAMBERG",
       {"", loadLine(10), partialLine, townRow(4, "HEIDELBERG"), partialPrompt + "E", partialLine,
        townRow(5, "BERGEN"), partialPrompt + "e ", partialLine, townRow(7, "BAMBERG"),
        partialPrompt},
       {}},
      {"e at the first offer",
       tenTowns(),
       {"berg"},
       {"e"},
       0,
       1,
       "BEFORE",
       {"", loadLine(10), partialLine, townRow(4, "HEIDELBERG"), partialPrompt + "e"},
       {}},
      {"one exact match hides the partial ones",
       tenTowns(),
       {"ulmen"},
       {""},
       6,
       1,
       "ULMEN",
       {"", loadLine(10), "", townRow(6, "ULMEN"), "", exactPrompt},
       {}},
      {"an empty reply is asked again",
       oneUlm(),
       {"", std::nullopt, "ulm"},
       {""},
       2,
       1,
       "ULM",
       {"", loadLine(3), "", townRow(2, "ULM"), "", exactPrompt},
       {}},
      {"not found", oneUlm(), {"paris"}, {}, 0, 0, "BEFORE", {"", loadLine(3)}, {notFoundBox}},
      {"a reply longer than a name matches nothing",
       town("heidelbergheidelbergh", 1),
       {"heidelbergheidelberghe"},
       {},
       0,
       0,
       "BEFORE",
       {"", loadLine(1)},
       {notFoundBox}},
      {"an empty file",
       "",
       {"ulm"},
       {},
       0,
       0,
       "BEFORE",
       {"", loadLine(0)},
       {"[]  no datas already stored!", notFoundBox}},

  };
  return all;
}

}  // namespace towntest
