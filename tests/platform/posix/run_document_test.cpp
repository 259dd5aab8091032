// The window's document: an earlier run's document at the destination is
// kept, and this run's goes beside it under a numbered name.
#include "platform/posix/run_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"

namespace {

using platform_test::fileBytes;
using platform_test::TempFolder;
using platform_test::writeFile;

// Lays out the files of earlier runs, writes through a RunDocument and checks which path it chose,
// what the old files still hold and what its note says. The name is settled by the first write and
// kept for later ones. The remaining tests cover how numberedName builds a name within the length
// limit, and how the note renders a path with control characters.
TEST(RunDocument, KeepsTheDocumentOfAnEarlierRun) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> before;  // name, contents
    std::string destination;
    std::string writtenTo;
  };
  // An absent or empty destination is used itself. Otherwise numbering starts at 2 and takes the
  // first name not there: with T.PDF and T-3.PDF present, T-2.PDF is chosen. Unlike the
  // destination, a numbered file counts as taken even when empty.
  const Case cases[] = {
      {"nothing there", {}, "table.pdf", "table.pdf"},
      {"an empty file", {{"table.pdf", ""}}, "table.pdf", "table.pdf"},
      {"an earlier document", {{"table.pdf", "%PDF-old"}}, "table.pdf", "table-2.pdf"},
      {"two earlier documents",
       {{"table.pdf", "%PDF-old"}, {"table-2.pdf", "%PDF-older"}},
       "table.pdf",
       "table-3.pdf"},
      {"a gap in the numbers",
       {{"T.PDF", "%PDF-old"}, {"T-3.PDF", "%PDF-older"}},
       "T.PDF",
       "T-2.PDF"},
      {"an empty numbered file is still taken",
       {{"table.pdf", "%PDF-old"}, {"table-2.pdf", ""}},
       "table.pdf",
       "table-3.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    for (const auto& [name, contents] : c.before) writeFile(dir / name, contents);
    platform::RunDocument document(dir / c.destination);
    // No path is reported until something has been written.
    EXPECT_EQ(document.writtenTo(), "");
    ASSERT_TRUE(document.write("%PDF-first"));
    // Each write carries the whole document so far and replaces the last one, so the first text
    // must not appear twice.
    ASSERT_TRUE(document.write("%PDF-first and second"));  // every later job: the same file
    EXPECT_EQ(document.writtenTo(), dir / c.writtenTo);
    EXPECT_EQ(fileBytes(dir / c.writtenTo), "%PDF-first and second");
    for (const auto& [name, contents] : c.before) {
      // An empty file at the destination is the one earlier file that may change, as it is the one
      // written to.
      if (name != c.writtenTo) {
        EXPECT_EQ(fileBytes(dir / name), contents) << name;
      }
    }
    if (c.writtenTo == c.destination) {
      EXPECT_EQ(document.note(), "");
    } else {
      EXPECT_EQ(document.note(), "The pages printed are in \"" + (dir / c.writtenTo) + "\": \"" +
                                     (dir / c.destination) +
                                     "\" holds those of an earlier run, and is kept.");
    }
  }
}

TEST(RunDocument, NumberedNamesFitTheFileSystem) {
  struct Case {
    std::string path;
    int number;
    std::string name;
  };
  // The number goes before the last extension, or at the end without one. A name may have 255
  // bytes, so the stem gives way: 251 + 4 becomes 249 + 6 for "-2.pdf" and 247 + 8 for "-100.pdf".
  const Case cases[] = {
      {"table.pdf", 2, "table-2.pdf"},
      {"out/table.pdf", 12, "out/table-12.pdf"},
      {"/tmp/a.b.pdf", 3, "/tmp/a.b-3.pdf"},
      {"doc", 2, "doc-2"},
      {std::string(251, 'x') + ".pdf", 2, std::string(249, 'x') + "-2.pdf"},
      {std::string(251, 'x') + ".pdf", 100, std::string(247, 'x') + "-100.pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::numberedName(c.path, c.number), c.name) << c.path;
}

// The path shown to the user carries no control characters.
TEST(RunDocument, TheNoteShowsNoControlCharacters) {
  TempFolder dir;
  // Holds ESC, one byte, and U+009B, two bytes in UTF-8; each shows as a single "?" in the note,
  // while the printable "[2J" stays.
  const std::string destination = dir / "t\x1b[2J\xc2\x9b.pdf";
  writeFile(destination, "%PDF-old");
  platform::RunDocument document(destination);
  ASSERT_TRUE(document.write("%PDF-new"));
  EXPECT_EQ(document.note(), "The pages printed are in \"" + (dir / "t?[2J?-2.pdf") + "\": \"" +
                                 (dir / "t?[2J?.pdf") +
                                 "\" holds those of an earlier run, and is kept.");
}

}  // namespace
