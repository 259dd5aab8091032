// The PNG encoding of the pictures: whatever a surface holds, the file
// decodes to its pixels bit for bit, in grey where every pixel is grey.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "render/module/cairo_output.h"
#include "tests/render/png_picture.h"

namespace {

// The pixels of an RGB24 surface, row by row, with the unused byte cleared.
std::string surfacePixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::string all;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
      std::uint32_t p = 0;
      std::memcpy(&p, data + y * cairo_image_surface_get_stride(surface) + 4 * x, 4);
      p &= 0xffffff;
      all.append(reinterpret_cast<const char*>(&p), 4);
    }
  return all;
}

struct Case {
  const char* name;
  int width, height;
  bool grey;  // the file is grey alone
  std::function<void(cairo_t*, cairo_surface_t*)> draw;
};

TEST(PngEncoding, TheFileDecodesToTheSurfacesPixels) {
  auto text = [](cairo_t* cr, double grey) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_rectangle(cr, 3, 4, 40, 9);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    render::Layout layout = render::newLayout(cr, "DejaVu Sans", 9);
    pango_layout_set_text(layout.get(), "06:12:59 Zürich", -1);
    cairo_move_to(cr, 2.3, 20.7);
    pango_cairo_show_layout(cr, layout.get());
  };
  auto noise = [](bool grey) {
    return [grey](cairo_t*, cairo_surface_t* surface) {
      std::mt19937 random(11);
      cairo_surface_flush(surface);
      unsigned char* data = cairo_image_surface_get_data(surface);
      for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
          const std::uint32_t r = random();
          const std::uint32_t p = grey ? (r & 0xff) * 0x010101u : r & 0xffffff;
          std::memcpy(data + y * cairo_image_surface_get_stride(surface) + 4 * x, &p, 4);
        }
      cairo_surface_mark_dirty(surface);
    };
  };
  const Case cases[] = {
      {"grey text and fills", 130, 40, true,
       [&](cairo_t* cr, cairo_surface_t*) { text(cr, 0.58); }},
      {"text beside a colour", 130, 40, false,
       [&](cairo_t* cr, cairo_surface_t*) {
         text(cr, 0.86);
         cairo_set_source_rgb(cr, 0.9, 0.5, 0.1);
         cairo_arc(cr, 100, 20, 12, 0, 6.3);
         cairo_fill(cr);
       }},
      {"one pixel", 1, 1, true, [](cairo_t* cr, cairo_surface_t*) { cairo_paint(cr); }},
      {"a colour only in the last pixel", 7, 5, false,
       [](cairo_t* cr, cairo_surface_t*) {
         cairo_set_source_rgb(cr, 1, 1, 1);
         cairo_paint(cr);
         cairo_set_source_rgb(cr, 1, 1, 0.99);
         cairo_rectangle(cr, 6, 4, 1, 1);
         cairo_fill(cr);
       }},
      {"grey noise", 97, 61, true, noise(true)},
      {"colour noise", 97, 61, false, noise(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, c.width, c.height);
    cairo_t* cr = cairo_create(surface);
    c.draw(cr, surface);
    cairo_destroy(cr);
    const std::string png = render::pngOf(surface);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[25], c.grey ? 0 : 2);  // the colour type of the header
    const render_test::Picture picture(png);
    ASSERT_TRUE(picture.valid());
    EXPECT_TRUE(picture.pixels() == surfacePixels(surface));
    cairo_surface_destroy(surface);
  }
}

TEST(PngEncoding, OnlyAnImageOfRedGreenAndBlue) {
  cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
  EXPECT_EQ(render::pngOf(alpha), "");
  cairo_surface_destroy(alpha);
}

}  // namespace
