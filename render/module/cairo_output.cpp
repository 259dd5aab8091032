// Writing cairo surfaces into strings, and unhinted Pango text.
#include "render/module/cairo_output.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace render {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  appendBigEndian(out, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), bytes,
                                                        static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::string pngOf(cairo_surface_t* image) {
  if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24)
    return {};
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  if (data == nullptr || width <= 0 || height <= 0) return {};
  auto pixel = [&](int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x, 4);
    return p;
  };
  bool grey = true;
  for (int y = 0; y < height && grey; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixel(x, y);
      if (((p >> 16) & 0xff) != (p & 0xff) || ((p >> 8) & 0xff) != (p & 0xff)) {
        grey = false;
        break;
      }
    }
  const int channels = grey ? 1 : 3;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  // Each row after the filter byte 2 ("up"): the page's long runs of one
  // grey become runs of zeros, which compress fastest.
  std::string rows;
  rows.resize((rowBytes + 1) * static_cast<std::size_t>(height));
  std::vector<unsigned char> previous(rowBytes, 0), current(rowBytes);
  char* out = rows.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixel(x, y);
      unsigned char* at = current.data() + static_cast<std::ptrdiff_t>(x) * channels;
      if (grey) {
        at[0] = static_cast<unsigned char>(p & 0xff);
      } else {
        at[0] = static_cast<unsigned char>((p >> 16) & 0xff);
        at[1] = static_cast<unsigned char>((p >> 8) & 0xff);
        at[2] = static_cast<unsigned char>(p & 0xff);
      }
    }
    *out++ = 2;
    for (std::size_t i = 0; i < rowBytes; ++i)
      *out++ = static_cast<char>(static_cast<unsigned char>(current[i] - previous[i]));
    previous.swap(current);
  }
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return {};
  std::string compressed;
  compressed.resize(deflateBound(&z, static_cast<uLong>(rows.size())));
  z.next_in = reinterpret_cast<Bytef*>(rows.data());
  z.avail_in = static_cast<uInt>(rows.size());
  z.next_out = reinterpret_cast<Bytef*>(compressed.data());
  z.avail_out = static_cast<uInt>(compressed.size());
  const int done = deflate(&z, Z_FINISH);
  compressed.resize(z.total_out);
  deflateEnd(&z);
  if (done != Z_STREAM_END) return {};
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header += '\x08';                  // bits to a channel
  header += grey ? '\x00' : '\x02';  // grey, or red, green and blue
  header.append(3, '\0');            // deflate, filters by row, not interlaced
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", compressed);
  appendChunk(png, "IEND", "");
  return png;
}

Layout newLayout(cairo_t* cr, const std::string& fontDescription, double points) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  Layout layout(pango_cairo_create_layout(cr));
  PangoContext* context = pango_layout_get_context(layout.get());
  pango_cairo_context_set_font_options(context, options);
  // Points are the units of the drawing: 72 to the inch.
  pango_cairo_context_set_resolution(context, 72);
  // Glyphs at their exact advances, not rounded to whole units.
  pango_context_set_round_glyph_positions(context, FALSE);
  cairo_font_options_destroy(options);
  PangoFontDescription* font = pango_font_description_from_string(fontDescription.c_str());
  pango_font_description_set_size(font, static_cast<int>(points * PANGO_SCALE + 0.5));
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  pango_layout_context_changed(layout.get());
  return layout;
}

}  // namespace render
