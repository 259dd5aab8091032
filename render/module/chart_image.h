// The year chart drawn with cairo and Pango.
#pragma once

#include <string>

#include "render/chart.h"

namespace render {

// The chart as a file of the format: PDF and SVG on the A4 landscape sheet,
// PNG `pngWidth` pixels wide (the sheet scaled, white background).
std::string chartImage(const ChartData& chart, ImageFormat format, int pngWidth = 1600);

}  // namespace render
