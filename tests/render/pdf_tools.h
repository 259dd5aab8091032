// Running the PDF tools of poppler-utils on a document the test made, the
// way a user would read it back: pdftotext for its text, pdftoppm for its
// pixels. No shell: the arguments go to the program as they are.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"

namespace render_test {

// Runs the program with its standard output into `outputPath`; true when it
// ran and exited with 0.
inline bool runTool(const std::vector<std::string>& arguments, const std::string& outputPath) {
  std::vector<char*> argv;
  std::vector<std::string> copy = arguments;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text of each page of a PDF document as `pdftotext -layout` gives it,
// with the character pitch given (so the columns are counted exactly).
inline std::vector<std::string> pdfPageTexts(const std::string& pdfPath, double pitch,
                                             const std::string& folder) {
  const std::string textPath = folder + "/text.txt";
  if (!runTool({"pdftotext", "-layout", "-fixed", std::to_string(pitch), pdfPath, "-"}, textPath))
    return {};
  const std::string text = platform_test::fileBytes(textPath);
  std::vector<std::string> pages;
  std::size_t start = 0;
  // Every page ends with a form feed.
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}

}  // namespace render_test
