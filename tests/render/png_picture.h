// A PNG the test made, read back with cairo to look at its pixels by the
// points of the chart's sheet.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "render/chart.h"
#include "render/module/chart_image.h"

namespace render_test {

class Picture {
 public:
  explicit Picture(const std::string& png) : at_(png) {
    surface_ = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* self = static_cast<Picture*>(closure);
          if (self->at_.size() < length) return CAIRO_STATUS_READ_ERROR;
          std::copy_n(self->at_.begin(), length, data);
          self->at_.erase(0, length);
          return CAIRO_STATUS_SUCCESS;
        },
        this);
  }
  ~Picture() { cairo_surface_destroy(surface_); }
  bool valid() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  // Every pixel, row by row, as red, green and blue (the fourth byte of
  // each cleared).
  std::string pixels() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    std::string all;
    for (int y = 0; y < cairo_image_surface_get_height(surface_); ++y)
      for (int x = 0; x < width(); ++x) {
        std::uint32_t p = 0;
        std::memcpy(&p, data + y * cairo_image_surface_get_stride(surface_) + 4 * x, 4);
        p &= 0xffffff;
        all.append(reinterpret_cast<const char*>(&p), 4);
      }
    return all;
  }
  int width() const { return cairo_image_surface_get_width(surface_); }
  // The brightness, 0 black to 1 white, of the pixel at the point (x, y) of the sheet.
  double brightness(double x, double y) const {
    const double scale = width() / render::chartWidth;
    const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + py * cairo_image_surface_get_stride(surface_);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[px];
    const double r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    return (r + g + b) / (3 * 255.0);
  }

 private:
  std::string at_;
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace render_test
