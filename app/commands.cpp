// The command history, the window hand-over, the status box and the tones.
#include "app/commands.h"

#include "app/form1_controls.h"
#include "solar/single.h"

// Keeps the last three command codes in the program state and wraps window, status-box and speaker
// calls for the commands.
void pushCommand(ProgramState& state, std::string_view code) {
  CommandHistory& h = state.commandHistory;
  // Shifted from the oldest end, or the new code would overwrite the others: after r, d, h, oldest
  // is r and latest h.
  h.oldest = h.previous;
  h.previous = h.latest;
  h.latest = std::string(code);
}

void hideWindow(platform::Platform& p) { p.window.hide(); }

void restoreWindow(platform::Platform& p) {
  p.screen.setTextMode();
  p.window.show();
}

void showStatus(platform::Platform& p, std::string_view line) {
  p.window.clearPicture(form1::statusBox);
  p.window.printPicture(form1::statusBox, line);
}

void appendStatus(platform::Platform& p, std::string_view line) {
  p.window.printPicture(form1::statusBox, line);
}

void doneTones(platform::Speaker& speaker) {
  speaker.tone(300, single(4));
  speaker.tone(400, single(4));
  speaker.tone(500, single(8));
}
