// The places on the screen that drawing, the window and the boxes agree on:
// where the window's inner area starts and how the OK and Cancel buttons of a
// box are laid out.
#pragma once

#include <string_view>

#include "platform/dialogs.h"

namespace platform {

inline constexpr int innerTop = 1, innerLeft = 1;  // the inner area starts inside the frame

inline constexpr std::string_view okCaption = "[  OK  ]";
inline constexpr std::string_view cancelCaption = "[ Cancel ]";
inline constexpr int buttonGap = 3;

inline int buttonsWidth(Buttons b) {
  return b == Buttons::Ok ? static_cast<int>(okCaption.size())
                          : static_cast<int>(okCaption.size() + buttonGap + cancelCaption.size());
}

}  // namespace platform
