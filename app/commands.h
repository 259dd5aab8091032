// What every command button shares: the command history, the hand-over
// between the main window and the text screen, the status box, the tones.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "solar/program_state.h"

// Command codes kept in the history.
namespace commandCode {
inline const std::string calculate = "r";
inline const std::string print = "d";
inline const std::string calcPrint = "rd";
inline const std::string screen = "b";
inline const std::string help = "h";
inline const std::string exit = "ex";
inline const std::string seek = "su";
inline const std::string save = "s";
inline const std::string change = "\x84";
inline const std::string show = "z";
inline const std::string list = "li";
}  // namespace commandCode

void pushCommand(ProgramState& state, std::string_view code);
// Hides the main window so the plain text screen can be written.
void hideWindow(platform::Platform& p);
// 80 x 25 text mode, then the main window again.
void restoreWindow(platform::Platform& p);
// Status box Picture1: clear and write a first line; write a line below.
void showStatus(platform::Platform& p, std::string_view line);
void appendStatus(platform::Platform& p, std::string_view line);
// Three tones: 300 Hz for 4 ticks, 400 Hz for 4, 500 Hz for 8.
void doneTones(platform::Speaker& speaker);
