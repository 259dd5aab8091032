// Reading a whole data file: a regular file is read, anything else refused
// with the reason.
#include "platform/posix/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/platform/temp_folder.h"

namespace {

// Sets up an 11-byte file and a named pipe, then runs a table of paths and limits through
// readWholeFile. Each row checks the status, the message, the missing flag and the bytes together.
TEST(ReadWholeFile, ReadsARegularFileAndRefusesEverythingElse) {
  const platform_test::TempFolder folder;
  const std::string& dir = folder.path();
  platform_test::writeFile(folder / "cities.xml", "<gweather/>");
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);

  const struct {
    std::string path;
    // The largest size accepted, inclusive: the 11-byte file passes at 11 and is refused at 10.
    std::size_t limit;
    bool ok;
    bool missing;
    std::string message;
    std::string bytes;
  } cases[] = {
      {dir + "/cities.xml", 100, true, false, "", "<gweather/>"},
      {dir + "/cities.xml", 11, true, false, "", "<gweather/>"},
      {dir + "/cities.xml", 10, false, false, dir + "/cities.xml: longer than 10 bytes", ""},
      {dir + "/none.xml", 100, false, true, dir + "/none.xml: No such file or directory", ""},
      {dir, 100, false, false, dir + ": not a regular file", ""},
      {dir + "/pipe", 100, false, false, dir + "/pipe: not a regular file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts filled, so a refused read has to empty it.
    std::string bytes = "old";
    // Starts as the opposite of the expected value: a call that never sets the flag fails.
    bool missing = !c.missing;
    const platform::Status status = platform::readWholeFile(c.path, c.limit, bytes, missing);
    EXPECT_EQ(status.ok, c.ok);
    EXPECT_EQ(status.message, c.message);
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(bytes, c.bytes);
  }
}

}  // namespace
