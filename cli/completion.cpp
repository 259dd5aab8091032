// The answers of the shell completion: "sunrise __complete WORD..." writes
// the words the shell may put in the place of the last WORD, one a line,
// taken from the table of subcommands and their tables of options, so a
// new subcommand, option or value is offered as soon as it is in its
// table. The script completion/sunrise.bash asks for them.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>

#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/place_lookup.h"
#include "cli/subcommands.h"
#include "computation/period.h"
#include "places/letters.h"
#include "places/place_search.h"
#include "platform/model/code_page.h"
#include "solar/fixed_text.h"
#include "towns/town_lookup.h"
#include "towns/town_record.h"
#include "zones/zone_clock.h"

namespace {

// In the place of the words: "complete file names here".
constexpr std::string_view filesMark = "__files__";
constexpr std::string_view helpWord = "--help";
const std::string_view programOptions[] = {"--help", "--version", "--printer="};
constexpr std::string_view printerOption = "--printer";
constexpr std::string_view locationsOption = "--locations";
constexpr std::string_view townFileOption = "--town-file";

// A word as the shell's line holds it, without its quotes and backslashes:
// Buenos\ Ai and "Buenos Ai are both Buenos Ai.
std::string unquoted(std::string_view word) {
  std::string out;
  char quote = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (quote != 0 && c == quote)
      quote = 0;
    else if (quote == 0 && (c == '\'' || c == '"'))
      quote = c;
    else if (c == '\\' && quote != '\'' && i + 1 < word.size())
      out += word[++i];
    else
      out += c;
  }
  return out;
}

// A zone name as it is sought: small letters, a space for an underscore.
std::string zoneSought(std::string_view text) {
  std::string out;
  for (char c : text)
    out += c == ' ' ? '_' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

// The zones whose name, or a part of it after a slash, begins with `typed`.
void offerZones(std::string_view typed, const CliContext& context, std::set<std::string>& out) {
  const std::string wanted = zoneSought(typed);
  for (const ZoneSummary& z : listZones("", thisYear(timeNow(context))).zones) {
    const std::string name = zoneSought(z.name);
    bool fits = name.starts_with(wanted);
    for (std::size_t slash = name.find('/'); !fits && slash != std::string::npos;
         slash = name.find('/', slash + 1))
      fits = std::string_view(name).substr(slash + 1).starts_with(wanted);
    if (fits) out.insert(places::safeText(z.name));
  }
}

// --locations=PATH or --locations PATH among the words, for the cities.
std::optional<std::string> locationsOf(const std::vector<std::string>& words) {
  std::optional<std::string> path;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.starts_with(std::string(locationsOption) + "="))
      path = unquoted(std::string_view(w).substr(locationsOption.size() + 1));
    else if (w == locationsOption && i + 2 < words.size())
      path = unquoted(words[i + 1]);
  }
  return path;
}

// The cities whose name begins with `typed`, small or capital letters and
// accents alike.
void offerCities(std::string_view typed, const std::vector<std::string>& words,
                 const CliContext& context, std::set<std::string>& out) {
  std::vector<places::Place> all;
  if (loadLocations(context, locationsOf(words), all) != 0) return;
  const std::string wanted = places::foldedName(typed);
  std::map<std::string, std::vector<std::size_t>> fitting;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (places::foldedName(all[i].name).starts_with(wanted)) fitting[all[i].name].push_back(i);
  // A name several cities have is offered with what chooses each of them:
  // "Sydney" alone would choose none.
  for (const auto& [name, cities] : fitting) {
    if (cities.size() == 1) {
      out.insert(places::safeText(name));
      continue;
    }
    for (const std::size_t i : cities) {
      const std::string choosing = places::choosingName(all, i);
      out.insert(places::safeText(choosing.empty() ? name : choosing));
    }
  }
}

// --town-file=PATH or --town-file PATH among the words, for the saved towns.
std::string townFileOf(const std::vector<std::string>& words) {
  std::string path(townFileName);
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.starts_with(std::string(townFileOption) + "="))
      path = unquoted(std::string_view(w).substr(townFileOption.size() + 1));
    else if (w == townFileOption && i + 2 < words.size())
      path = unquoted(words[i + 1]);
  }
  return path;
}

// The names of the town file's towns that begin with `typed`, small or
// capital letters and accents alike.
void offerSavedTowns(std::string_view typed, const std::vector<std::string>& words,
                     const CliContext& context, std::set<std::string>& out) {
  const std::string path = townFileOf(words);
  std::error_code ignored;
  if (context.storage == nullptr || !std::filesystem::exists(path, ignored)) return;
  auto list = std::make_unique<TownList>();
  std::int16_t total = 0;
  std::string zonesIgnored;
  if (!readTownFile(*context.storage, path, *list, total, zonesIgnored)) return;
  const std::string wanted = places::foldedName(typed);
  for (std::int16_t k = 1; k <= total; ++k) {
    const std::string name = platform::utf8Of(withoutFill(list->townNames[k].str()));
    if (!name.empty() && places::foldedName(name).starts_with(wanted))
      out.insert(places::safeText(name));
  }
}

void offerList(ValueList list, std::string_view typed, const std::vector<std::string>& words,
               const CliContext& context, std::set<std::string>& out) {
  switch (list) {
    case ValueList::none:
      break;
    case ValueList::file:
      out.insert(std::string(filesMark));
      break;
    case ValueList::zone:
      offerZones(typed, context, out);
      break;
    case ValueList::city:
      offerCities(typed, words, context, out);
      break;
    case ValueList::savedTown:
      offerSavedTowns(typed, words, context, out);
      break;
  }
}

void offerValues(const Option& option, std::string_view typed,
                 const std::vector<std::string>& words, const CliContext& context,
                 std::set<std::string>& out) {
  for (std::string_view v : option.values)
    if (v.starts_with(typed)) out.insert(std::string(v));
  offerList(option.list, typed, words, context, out);
}

const Option* longOption(const std::vector<Option>& options, std::string_view name) {
  for (const Option& o : options)
    if (o.name == name) return &o;
  return nullptr;
}

// The option whose value the word after `word` is: "--zone", "-z", "-wz".
const Option* awaitingValue(std::string_view word, const std::vector<Option>& options) {
  if (word.starts_with("--")) {
    const Option* o =
        word.find('=') == std::string_view::npos ? longOption(options, word) : nullptr;
    return o != nullptr && o->takesValue ? o : nullptr;
  }
  if (word.size() < 2 || word[0] != '-') return nullptr;
  for (std::size_t at = 1; at < word.size(); ++at) {
    const auto o = std::find_if(options.begin(), options.end(),
                                [&](const Option& x) { return x.shortName == word[at]; });
    if (o == options.end()) return nullptr;
    if (o->takesValue) return at + 1 == word.size() ? &*o : nullptr;
  }
  return nullptr;
}

std::set<std::string> completions(const std::vector<std::string>& words,
                                  const CliContext& context) {
  std::set<std::string> out;
  if (words.empty()) return out;
  const std::string& current = words.back();
  if (words.size() == 1) {
    if (current.starts_with(std::string(printerOption) + "="))
      out.insert(std::string(filesMark));
    else if (current.starts_with("-")) {
      for (std::string_view o : programOptions)
        if (o.starts_with(current)) out.insert(std::string(o));
    } else {
      for (const Subcommand& s : subcommandTable())
        if (s.name.starts_with(current)) out.insert(std::string(s.name));
    }
    return out;
  }
  if (words.size() == 2 && words[0] == printerOption) {
    out.insert(std::string(filesMark));
    return out;
  }
  const Subcommand* command = findSubcommand(words[0]);
  if (command == nullptr || command->options == nullptr) return out;
  const std::vector<Option> options = command->options();
  if (words.size() >= 3)
    if (const Option* o = awaitingValue(words[words.size() - 2], options)) {
      offerValues(*o, unquoted(current), words, context, out);
      return out;
    }
  if (current.starts_with("--") && current.find('=') != std::string::npos) {
    const std::size_t equals = current.find('=');
    if (const Option* o = longOption(options, std::string_view(current).substr(0, equals)))
      offerValues(*o, unquoted(std::string_view(current).substr(equals + 1)), words, context, out);
    return out;
  }
  if (current.starts_with("-")) {
    for (const Option& o : options) {
      const std::string spelled = std::string(o.name) + (o.takesValue ? "=" : "");
      if (spelled.starts_with(current)) out.insert(spelled);
    }
    if (helpWord.starts_with(current)) out.insert(std::string(helpWord));
    return out;
  }
  offerList(command->texts, unquoted(current), words, context, out);
  return out;
}

}  // namespace

int completeSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  for (const std::string& word : completions(arguments, context)) context.out << word << "\n";
  return finishStandardOutput(context.out, context.err);
}
