// Everything the window needs of the outside world, in one bundle that
// program/main.cpp fills from the terminal implementation and tests from
// the headless one.
#pragma once

#include "dialogs.h"
#include "printer.h"
#include "record_file.h"
#include "system.h"
#include "text_screen.h"
#include "window.h"

namespace platform {

struct Platform {
  Window& window;
  Dialogs& dialogs;
  TextScreen& screen;
  Printer& printer;
  Storage& storage;
  Speaker& speaker;
  System& system;
};

}  // namespace platform
