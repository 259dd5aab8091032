// The explanation boxes beside the input boxes and the two information
// buttons: fixed message boxes that change nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"

struct ExplanationBox {
  std::string message;
  std::string title;
  platform::Buttons buttons;
};

// The boxes a button shows, one after the other; empty for any other control.
const std::vector<ExplanationBox>& explanationBoxes(std::string_view button);
// Shows them; false when the control has no explanation.
bool showExplanation(platform::Dialogs& dialogs, std::string_view button);
