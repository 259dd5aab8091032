// The town row on the screen and on the printer: the same items at the same
// tab stops; the printer's print position is followed here, in the bytes.
#include "app/town_row.h"

#include <array>
#include <string_view>

#include "platform/printer.h"
#include "solar/number_text.h"
#include "solar/town_fields.h"

namespace {

std::array<std::string, 5> rowItems(const TownList& list, std::int16_t n) {
  std::array<std::string, 5> items;
  items[0] = numberItem(n);
  if (n >= 1 && n <= TownList::capacity) {
    items[1] = list.townNames[n].str();
    items[2] = list.townLongitudes[n].str();
    items[3] = list.townLatitudes[n].str();
    items[4] = list.townTimeZones[n].str();
  } else {
    items[1] = std::string(townNameWidth, ' ');
    items[2] = std::string(longitudeWidth, ' ');
    items[3] = std::string(latitudeWidth, ' ');
    items[4] = std::string(timeZoneWidth, ' ');
  }
  return items;
}

}  // namespace

std::string townRowBytes(const TownList& list, std::int16_t n) {
  std::string bytes;
  int column = 1;
  const auto items = rowItems(list, n);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int tab = townRowTabs[i];
    if (column > tab) {
      bytes += platform::printerLineEnd;
      column = 1;
    }
    bytes.append(static_cast<std::size_t>(tab - column), ' ');
    column = tab;
    bytes += items[i];
    column += static_cast<int>(items[i].size());
  }
  bytes += platform::printerLineEnd;
  return bytes;
}

void showTownRow(const TownList& list, platform::TextScreen& screen, std::int16_t n) {
  const auto items = rowItems(list, n);
  for (std::size_t i = 0; i < items.size(); ++i) {
    screen.tabTo(townRowTabs[i]);
    screen.print(items[i]);
  }
  screen.endLine();
}

platform::Status printTownRow(const TownList& list, platform::Printer& printer, std::int16_t n) {
  return printer.send(townRowBytes(list, n));
}
