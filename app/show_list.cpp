// SHOW and LIST pages: rows first = 20p - 19 to last = 20p, reckoned from the
// typed page number at single precision.
#include "app/show_list.h"

#include <cmath>
#include <string>

#include "app/town_load.h"
#include "app/town_row.h"
#include "output/number_input.h"
#include "solar/number_text.h"
#include "solar/numeric_value.h"
#include "solar/single.h"
#include "towns/town_file.h"

namespace {

constexpr std::string_view countLineTowns = " towns on ";
constexpr std::string_view countLinePages = " pages !";
constexpr std::string_view pagePrompt = " show me page No. ";
constexpr std::string_view printingLine = " print datas !";
constexpr std::string_view nextPagePrompt =
    "        ...continue by button <ENTER>     ...or page No. <ENTER>";
constexpr std::string_view printerFaultTitle = "FAULT";
constexpr std::string_view printerFaultText = "The town list could not be printed:";

// The page count is announced from 19 towns a page although a page shows 20.
constexpr int townsPerAnnouncedPage = 19;
// Pages whose rows all lie within the 3000 entries of the lists.
constexpr double firstPage = 1;
constexpr double lastPage = TownList::capacity / 20;

// Sends one page to the printer as one job; false after a fault box.
bool printPage(const TownList& list, platform::Platform& p, std::int16_t first, std::int16_t last) {
  platform::Status status =
      p.printer.send(std::string(townListHeading) + std::string(platform::printerLineEnd));
  for (std::int16_t k = first; status && k <= last; ++k) status = printTownRow(list, p.printer, k);
  if (status) status = p.printer.finishJob();
  if (status) return true;
  p.printer.abandonJob();  // a page that failed on its way: the next one starts clean
  std::string message(printerFaultText);
  message += platform::messageLineBreak;
  message += status.message.empty() ? std::string("unknown fault") : status.message;
  (void)p.dialogs.messageBox(message, printerFaultTitle, platform::Buttons::Ok);
  return false;
}

}  // namespace

void showTowns(ProgramState& state, platform::Platform& p, bool reuseLoadedTowns, TownsTo to) {
  if (!reuseLoadedTowns && !loadTowns(state, p)) return;

  double pageCount = single(std::floor(state.townTotal / single(townsPerAnnouncedPage)));
  if (pageCount == 0) pageCount = 1;
  p.screen.print(" ");
  p.screen.print(numberItem(state.townTotal));
  p.screen.print(countLineTowns);
  p.screen.print(numberItemSingle(pageCount));
  p.screen.print(countLinePages);
  p.screen.endLine();

  double page = 1;
  if (state.townTotal != 0) page = single(inputNumber(p.screen, pagePrompt));

  for (;;) {
    // Row numbers below 1 or above 3000 name no town: show the nearest page.
    if (!(page >= firstPage)) page = firstPage;
    if (page > lastPage) page = lastPage;
    const double pageLess1 = single(page - 1);
    const auto first = roundToInt16(single(page + single(pageLess1 * 19)));
    const auto last = roundToInt16(single(single(page + 19) + single(pageLess1 * 19)));

    p.screen.clear();
    if (to == TownsTo::printer) {
      p.screen.printLine(printingLine);
      if (!printPage(state.townList, p, first, last)) return;
    } else {
      p.screen.printLine(townListHeading);
      for (std::int16_t k = first; k <= last; ++k) showTownRow(state.townList, p.screen, k);
    }

    const std::string reply = p.screen.inputLine(nextPagePrompt);
    if (reply.empty()) return;
    page = single(numericValue(reply));
  }
}
