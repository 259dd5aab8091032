// The loadable module of the calendar writer: one entry point that gives
// its table, with libical and the documents' languages and nothing of cairo
// or Pango.
#include "render/formats.h"
#include "render/module/document_catalogs.h"
#include "render/module/export_ics.h"

extern "C" __attribute__((visibility("default"))) const render::CalendarFormats* sunrise_calendar();

extern "C" const render::CalendarFormats* sunrise_calendar() {
  static const render::CalendarFormats calendar{::exportIcs, render::documentLanguage};
  return &calendar;
}
