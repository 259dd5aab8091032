// What a file name asks for by its ending, told without loading the
// formats: a PDF document as the printer's destination, or the format of a
// chart's file.
#pragma once

#include <string>
#include <string_view>

namespace render {

// Whether a printer destination names a PDF document: a name ending in
// ".pdf", in any case.
bool isPdfDestination(std::string_view destination);

enum class ImageFormat { pdf, svg, png };

// The format a file name asks for by its ending (.pdf, .svg, .png, in any
// case); false for any other name.
bool imageFormatOf(const std::string& path, ImageFormat& format);

}  // namespace render
