// What the drawings of this folder share: cairo surfaces that write into a
// byte string, and text set with Pango.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "render/chart.h"

namespace render {

// A cairo stream that appends to a string.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length);

// The picture of an RGB24 image surface as a PNG file, encoded for speed:
// each row as the difference from the row above, compressed fast; grey
// alone where every pixel is grey. It decodes to the surface's pixels, bit
// for bit. Empty when the surface holds no picture of that kind.
std::string pngOf(cairo_surface_t* image);

// Pango layouts that render and measure without hinting, so a size that is
// measured is the size that is printed, in every format.
struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;
Layout newLayout(cairo_t* cr, const std::string& fontDescription, double points);

// Draws the chart into the area from (0,0) to chartWidth x chartHeight.
void drawChart(cairo_t* cr, const ChartData& chart);

}  // namespace render
