// Reading a number at a prompt of the text screen.
#pragma once

#include <string_view>

#include "platform/text_screen.h"

// Shows `prompt` and "? " and reads a line; an answer that is not a number
// is answered with "Redo from start" on the next line and asked again, prompt
// included. An empty answer is 0.
double inputNumber(platform::TextScreen& screen, std::string_view prompt);
