// The loadable module of the formats: one entry point that gives their table.
#include "render/module/linked_formats.h"

extern "C" __attribute__((visibility("default"))) const render::Formats* sunrise_formats();

extern "C" const render::Formats* sunrise_formats() { return &render::linkedFormats(); }
