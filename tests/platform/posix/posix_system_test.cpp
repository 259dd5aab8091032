// The first-start marker and the memory figures.
#include "platform/posix/posix_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

using platform::PosixSystem;
using platform_test::TempFolder;

// Sets an environment variable for the life of the object.
class Env {
 public:
  // A null `value` removes the variable, so a test can also run with it absent.
  Env(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    // Copied into a string, because the setenv or unsetenv below may invalidate the pointer that
    // getenv returned.
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was absent before is removed again, not left behind as an empty one.
  ~Env() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests here pass string
  // literals.
  const char* name_;
  bool had_;
  std::string old_;
};

TEST(PosixSystem, MarkerPath) {
  struct Case {
    const char* state;
    const char* home;
    std::string path;
  };
  // XDG_STATE_HOME counts only as an absolute path: unset or relative, the marker goes under HOME
  // instead.
  const Case cases[] = {
      {"/x/state", "/home/u", "/x/state/sunrise/started"},
      {nullptr, "/home/u", "/home/u/.local/state/sunrise/started"},
      {"relative", "/home/u", "/home/u/.local/state/sunrise/started"},
  };
  for (const Case& c : cases) {
    Env state("XDG_STATE_HOME", c.state);
    Env home("HOME", c.home);
    EXPECT_EQ(PosixSystem::markerPath(), c.path);
  }
}

TEST(PosixSystem, FirstStartUntilMarked) {
  TempFolder dir;
  // Neither "deep" nor "state" exists yet, so marking has to create the whole chain of folders.
  Env state("XDG_STATE_HOME", (dir / "deep/state").c_str());
  PosixSystem system;
  EXPECT_TRUE(system.isFirstStart());
  platform::Status s = system.markStarted();
  EXPECT_TRUE(s.ok) << s.message;
  EXPECT_FALSE(system.isFirstStart());
  struct stat st {};
  EXPECT_EQ(stat((dir / "deep/state/sunrise/started").c_str(), &st), 0);
  EXPECT_FALSE(PosixSystem().isFirstStart());  // also for the next run
  EXPECT_TRUE(system.markStarted().ok);        // marking twice is harmless
}

TEST(PosixSystem, MarkerThatCannotBeWrittenIsAFault) {
  TempFolder dir;
  // A plain file stands where the state folder should be, so creating a folder below it fails even
  // for root.
  platform_test::writeFile(dir / "file", "x");
  Env state("XDG_STATE_HOME", (dir / "file").c_str());
  PosixSystem system;
  platform::Status s = system.markStarted();
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message,
            "The folder \"" + (dir / "file/sunrise") + "\" cannot be created: Not a directory");
  EXPECT_TRUE(system.isFirstStart());
}

TEST(PosixSystem, ProcFigures) {
  const std::string status = "Name:\tx\nVmStk:\t     132 kB\nVmExe:\t  2 kB\nThreads: 1\n";
  struct Case {
    std::string name;
    std::int64_t bytes;
  };
  // A figure in kB comes back in bytes (132 kB gives 135168), one without a unit as it stands.
  // "VmSt" is only the beginning of "VmStk" and must not match it; a name not found gives -1.
  const Case cases[] = {
      {"VmStk", 132 * 1024}, {"VmExe", 2048}, {"Threads", 1}, {"VmSt", -1}, {"Missing", -1}};
  for (const Case& c : cases) EXPECT_EQ(platform::procFigure(status, c.name), c.bytes) << c.name;

  PosixSystem system;
  EXPECT_GT(system.stackNeverUsed(), 0);
  EXPECT_GT(system.freeDataMemory(), 0);
}

// The free memory is the system's figure in full, also beyond 2 GiB: read
// around the call, it lies between the two readings give or take a tenth.
TEST(PosixSystem, FreeMemoryIsNotCapped) {
  auto available = [] {
    std::ifstream in("/proc/meminfo");
    std::ostringstream text;
    text << in.rdbuf();
    return platform::procFigure(text.str(), "MemAvailable");
  };
  const std::int64_t before = available();
  ASSERT_GT(before, 0) << "no MemAvailable in /proc/meminfo";
  PosixSystem system;
  const std::int64_t figure = system.freeDataMemory();
  const std::int64_t after = available();
  // Other processes move the figure between readings, hence the margin: readings of 1000 and 900
  // allow 810 to 1100.
  EXPECT_GE(figure, std::min(before, after) / 10 * 9);
  EXPECT_LE(figure, std::max(before, after) / 10 * 11);
}

}  // namespace
