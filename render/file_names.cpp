// What a file name asks for by its ending: kept apart from the drawing, so
// that the program can tell without loading the formats.
#include "render/file_names.h"

namespace render {

bool isPdfDestination(std::string_view destination) {
  constexpr std::string_view ending = ".pdf";
  if (destination.size() <= ending.size()) return false;
  const std::string_view tail = destination.substr(destination.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ending[i]) return false;
  }
  return true;
}

bool imageFormatOf(const std::string& path, ImageFormat& format) {
  auto endsWith = [&](std::string_view ending) {
    if (path.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i) {
      char c = path[path.size() - ending.size() + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != ending[i]) return false;
    }
    return true;
  };
  if (endsWith(".pdf"))
    format = ImageFormat::pdf;
  else if (endsWith(".svg"))
    format = ImageFormat::svg;
  else if (endsWith(".png"))
    format = ImageFormat::png;
  else
    return false;
  return true;
}

}  // namespace render
