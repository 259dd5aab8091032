// The PNG encoding of the sheet's and the chart's pictures: the program's
// own (each row as the difference from the one above, deflate at level 1
// in runs, the rows in four pieces on threads) beside libpng writing the
// same picture with the same filter, level and strategy on one thread.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/headless/memory_files.h"
#include "render/module/cairo_output.h"
#include "render/module/linked_formats.h"

namespace {

const std::vector<std::string> zurich = {"--year=2026", "--town=ZURICH", "--longitude=8.3300",
                                         "--latitude=47.2200", "--zone=Europe/Zurich"};

// The picture the command draws, as an RGB24 surface (null when it fails).
cairo_surface_t* drawnPicture(const std::string& command) {
  std::vector<std::string> line = {command, "--output=picture.png"};
  line.insert(line.end(), zurich.begin(), zurich.end());
  std::ostringstream out, err;
  CliContext context{.out = out, .err = err};
  context.formats = [](std::string&) { return &render::linkedFormats(); };
  platform::MemoryFiles files;
  context.files = &files;
  if (runSubcommand(parseCommandLine(line), context) != 0) return nullptr;
  std::string png = files.files["picture.png"];
  cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* rest = static_cast<std::string*>(closure);
        if (rest->size() < length) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(rest->begin(), length, data);
        rest->erase(0, length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  const int width = cairo_image_surface_get_width(decoded);
  const int height = cairo_image_surface_get_height(decoded);
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(picture);
  cairo_set_source_surface(cr, decoded, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(decoded);
  cairo_surface_flush(picture);
  return picture;
}

bool isGrey(cairo_surface_t* picture) {
  const unsigned char* data = cairo_image_surface_get_data(picture);
  for (int y = 0; y < cairo_image_surface_get_height(picture); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(picture); ++x) {
      std::uint32_t p = 0;
      std::memcpy(&p, data + y * cairo_image_surface_get_stride(picture) + 4 * x, 4);
      if (((p >> 16) & 0xff) != (p & 0xff) || ((p >> 8) & 0xff) != (p & 0xff)) return false;
    }
  return true;
}

// The picture as libpng writes it: grey where every pixel is grey, the
// "up" filter, deflate level 1 with Z_RLE, as the program's own encoder.
std::string libpngOf(cairo_surface_t* picture) {
  std::string file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &file,
      [](png_structp p, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), length);
      },
      nullptr);
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  const bool grey = isGrey(picture);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  for (int y = 0; y < height; ++y) {
    const unsigned char* pixels = data + y * cairo_image_surface_get_stride(picture);
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = 0;
      std::memcpy(&p, pixels + 4 * x, 4);
      const auto at = static_cast<std::size_t>(x);
      if (grey) {
        row[at] = static_cast<unsigned char>(p & 0xff);
      } else {
        row[3 * at] = static_cast<unsigned char>((p >> 16) & 0xff);
        row[3 * at + 1] = static_cast<unsigned char>((p >> 8) & 0xff);
        row[3 * at + 2] = static_cast<unsigned char>(p & 0xff);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return file;
}

void encoded(benchmark::State& bench, const std::string& command, bool withLibpng) {
  cairo_surface_t* picture = drawnPicture(command);
  if (picture == nullptr) {
    bench.SkipWithError("the picture could not be drawn");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : bench) {
    const std::string file = withLibpng ? libpngOf(picture) : render::pngOf(picture);
    bytes = file.size();
    benchmark::DoNotOptimize(bytes);
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
  cairo_surface_destroy(picture);
}

void BM_PngSheetOwnEncoder(benchmark::State& bench) { encoded(bench, "sheet", false); }
void BM_PngSheetLibpng(benchmark::State& bench) { encoded(bench, "sheet", true); }
void BM_PngChartOwnEncoder(benchmark::State& bench) { encoded(bench, "chart", false); }
void BM_PngChartLibpng(benchmark::State& bench) { encoded(bench, "chart", true); }
BENCHMARK(BM_PngSheetOwnEncoder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngSheetLibpng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngChartOwnEncoder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngChartLibpng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
