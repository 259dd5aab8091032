// The loadable module of the booklet: one entry point that gives its table,
// with the drawing of the sheets and qpdf, which joins the booklet's pieces.
#include "render/module/sheet_booklet.h"

extern "C" __attribute__((visibility("default"))) const render::BookletFormats* sunrise_booklet();

extern "C" const render::BookletFormats* sunrise_booklet() { return &render::linkedBooklet(); }
