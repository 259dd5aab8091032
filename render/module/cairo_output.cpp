// Writing cairo surfaces into strings, and unhinted Pango text.
#include "render/module/cairo_output.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <future>
#include <vector>

#include "render/module/page_fonts.h"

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

namespace {

// The rows of a picture in pieces of this many, each compressed on a
// thread of its own; a fixed number, so that the file is the same on any
// machine.
constexpr int pngPieces = 4;

struct Picture {
  const unsigned char* data;
  int width, height, stride;
  std::uint32_t pixel(int x, int y) const {
    std::uint32_t p;
    std::memcpy(&p, data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x, 4);
    return p;
  }
  bool greyRows(int from, int to) const {
    for (int y = from; y < to; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = pixel(x, y);
        if (((p >> 16) & 0xff) != (p & 0xff) || ((p >> 8) & 0xff) != (p & 0xff)) return false;
      }
    return true;
  }
  // The bytes of row y as the file holds them (none above the first).
  void row(int y, bool grey, unsigned char* out) const {
    if (y < 0) {
      std::memset(out, 0, static_cast<std::size_t>(width) * (grey ? 1 : 3));
      return;
    }
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixel(x, y);
      if (grey) {
        *out++ = static_cast<unsigned char>(p & 0xff);
      } else {
        *out++ = static_cast<unsigned char>((p >> 16) & 0xff);
        *out++ = static_cast<unsigned char>((p >> 8) & 0xff);
        *out++ = static_cast<unsigned char>(p & 0xff);
      }
    }
  }
};

// One piece of the rows, filtered and compressed as a run of deflate
// blocks that ends on a byte (the last piece ends the stream), with the
// Adler-32 of its bytes.
struct PngPiece {
  std::string deflated;
  uLong adler = 0;
  uLong length = 0;
  bool ok = false;
};

PngPiece compressRows(const Picture& picture, bool grey, int from, int to, bool last) {
  PngPiece piece;
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * (grey ? 1 : 3);
  // Each row after the filter byte 2 ("up"): the page's long runs of one
  // grey become runs of zeros, which compress fastest.
  std::string rows((rowBytes + 1) * static_cast<std::size_t>(to - from), '\0');
  std::vector<unsigned char> previous(rowBytes), current(rowBytes);
  picture.row(from - 1, grey, previous.data());
  char* out = rows.data();
  for (int y = from; y < to; ++y) {
    picture.row(y, grey, current.data());
    *out++ = 2;
    for (std::size_t i = 0; i < rowBytes; ++i)
      *out++ = static_cast<char>(static_cast<unsigned char>(current[i] - previous[i]));
    previous.swap(current);
  }
  piece.length = static_cast<uLong>(rows.size());
  piece.adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(rows.data()),
                        static_cast<uInt>(rows.size()));
  z_stream z{};
  // Raw deflate: the stream's header and its check are the whole file's.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return piece;
  piece.deflated.resize(deflateBound(&z, static_cast<uLong>(rows.size())) + 16);
  z.next_in = reinterpret_cast<Bytef*>(rows.data());
  z.avail_in = static_cast<uInt>(rows.size());
  z.next_out = reinterpret_cast<Bytef*>(piece.deflated.data());
  z.avail_out = static_cast<uInt>(piece.deflated.size());
  const int done = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  piece.deflated.resize(z.total_out);
  deflateEnd(&z);
  piece.ok = last ? done == Z_STREAM_END : done == Z_OK && z.avail_in == 0;
  return piece;
}

}  // namespace

std::string pngOf(cairo_surface_t* image) {
  if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24)
    return {};
  cairo_surface_flush(image);
  const Picture picture{cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
                        cairo_image_surface_get_height(image),
                        cairo_image_surface_get_stride(image)};
  if (picture.data == nullptr || picture.width <= 0 || picture.height <= 0) return {};
  auto firstRow = [&](int piece) { return picture.height * piece / pngPieces; };
  bool grey = true;
  {
    std::vector<std::future<bool>> greys;
    for (int p = 0; p < pngPieces; ++p)
      greys.push_back(std::async(
          std::launch::async, [&, p] { return picture.greyRows(firstRow(p), firstRow(p + 1)); }));
    for (auto& g : greys) grey = g.get() && grey;
  }
  std::vector<std::future<PngPiece>> compressing;
  for (int p = 0; p < pngPieces; ++p)
    compressing.push_back(std::async(std::launch::async, [&, p] {
      return compressRows(picture, grey, firstRow(p), firstRow(p + 1), p == pngPieces - 1);
    }));
  std::string compressed = "\x78\x01";  // deflate with a 32 kB window, the fastest
  uLong adler = adler32(0, nullptr, 0);
  bool ok = true;
  for (auto& c : compressing) {
    const PngPiece piece = c.get();
    ok = ok && piece.ok;
    compressed += piece.deflated;
    adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.length));
  }
  if (!ok) return {};
  appendBigEndian(compressed, static_cast<std::uint32_t>(adler));
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(picture.width));
  appendBigEndian(header, static_cast<std::uint32_t>(picture.height));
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
  PangoContext* context = pango_font_map_create_context(drawingFontMap());
  pango_cairo_update_context(cr, context);
  Layout layout(pango_layout_new(context));
  g_object_unref(context);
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
