// The printer destinations: a file that is appended to, never truncated, and
// the spooler, here a stand-in "lp" first on PATH that records what it got.
#include "platform/posix/destination_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/posix/process_signals.h"
#include "temp_folder.h"

namespace {

using platform::DestinationPrinter;
using platform_test::fileBytes;
using platform_test::TempFolder;
using platform_test::writeFile;

// Exercises DestinationPrinter with its two kinds of destination. A file receives the bytes as
// soon as they are sent, while the spooler gets the collected job only when finishJob starts "lp".
// Both report through a Status whose message is compared word for word. The spooler tests change
// PATH for the whole process and put it back, so they must not run beside other threads that read
// the environment.
TEST(DestinationPrinter, ParsesTheDestination) {
  struct Case {
    std::string text;
    bool spooler;
    std::string path, queue;
  };
  // Only "lp" itself or the prefix "lp:" means the spooler; "lpt.prn" merely begins alike and is a
  // file. An empty queue after the colon is the same as none, and an empty text falls back on
  // printer.prn.
  const Case cases[] = {
      {"lp", true, "", ""},
      {"lp:office", true, "", "office"},
      {"lp:", true, "", ""},
      {"/dev/usb/lp0", false, "/dev/usb/lp0", ""},
      {"lpt.prn", false, "lpt.prn", ""},
      {"", false, "printer.prn", ""},
  };
  for (const Case& c : cases) {
    platform::PrinterDestination d = platform::parsePrinterDestination(c.text);
    EXPECT_EQ(d.spooler, c.spooler) << c.text;
    EXPECT_EQ(d.path, c.path) << c.text;
    EXPECT_EQ(d.queue, c.queue) << c.text;
  }
  EXPECT_EQ(DestinationPrinter().destination().path, "printer.prn");
}

TEST(DestinationPrinter, FileIsAppendedNeverTruncated) {
  TempFolder dir;
  std::string path = dir / "out.prn";
  writeFile(path, "earlier job\r\n");
  DestinationPrinter printer(path);
  // Both pieces are given their length because the second starts with a zero byte, which would end
  // a plain literal. The printer has to pass such bytes on unchanged.
  std::string sent = std::string(
                         "\x1b"
                         "&l0O",
                         5) +
                     std::string("\x00\x0c", 2) + "line\r\n";
  EXPECT_TRUE(printer.send(sent).ok);
  EXPECT_EQ(fileBytes(path), "earlier job\r\n" + sent);  // at once, before the job ends
  EXPECT_TRUE(printer.finishJob().ok);
  EXPECT_TRUE(printer.send("second\r\n").ok);
  EXPECT_TRUE(printer.finishJob().ok);
  EXPECT_EQ(fileBytes(path), "earlier job\r\n" + sent + "second\r\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(DestinationPrinter, ReplaceModeEmptiesTheFileOnceThenAppends) {
  TempFolder dir;
  std::string path = dir / "table.prn";
  writeFile(path, "an older table\r\n");
  // Replacing is done once in the life of the printer, not once per job: the second sheet follows
  // the first. It waits for the first send, so a printer that is never used leaves the old file as
  // it was.
  DestinationPrinter printer(path, platform::FileMode::replace);
  EXPECT_EQ(fileBytes(path), "an older table\r\n");  // nothing happens before the first job
  EXPECT_TRUE(printer.send("sheet 1\r\n").ok);
  EXPECT_TRUE(printer.finishJob().ok);
  EXPECT_TRUE(printer.send("sheet 2\r\n").ok);
  EXPECT_TRUE(printer.finishJob().ok);
  EXPECT_EQ(fileBytes(path), "sheet 1\r\nsheet 2\r\n");
}

TEST(DestinationPrinter, FaultsAreReported) {
  TempFolder dir;
  struct Case {
    std::string destination;
    std::string messageStart;
  };
  // Two destinations fail on opening. /dev/full opens normally and refuses the write for lack of
  // space, which covers the other message.
  const Case cases[] = {
      {dir / "no-such-folder/out.prn", "The printer \"" + (dir / "no-such-folder/out.prn") +
                                           "\" cannot be opened: No such file or directory"},
      {"/dev/full", "Printing to \"/dev/full\" failed: No space left on device"},
      {dir.path(), "The printer \"" + dir.path() + "\" cannot be opened: Is a directory"},
  };
  for (const Case& c : cases) {
    DestinationPrinter printer(c.destination);
    platform::Status s = printer.send("page\r\n");
    EXPECT_FALSE(s.ok) << c.destination;
    EXPECT_EQ(s.message, c.messageStart) << c.destination;
    // The job stays failed: nothing after a fault is reported as printed.
    EXPECT_FALSE(printer.send("more").ok);
    // Ending the job repeats the message of the first fault, so a caller that looks only at
    // finishJob still learns the cause.
    platform::Status end = printer.finishJob();
    EXPECT_FALSE(end.ok);
    EXPECT_EQ(end.message, c.messageStart);
  }
}

// Puts a stand-in "lp" first on PATH for the life of the object.
class FakeSpooler {
 public:
  // The script writes its arguments to "args", one per line, and its standard input to "job". With
  // a status other than 0 it also complains on standard error, as a real spooler would. The folder
  // must outlive the object, which keeps a reference to it.
  FakeSpooler(const TempFolder& dir, int exitStatus) : dir_(dir) {
    old_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::string script =
        "#!/bin/sh\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
        (dir / "args") + "'\ncat > '" + (dir / "job") + "'\n" +
        (exitStatus ? "echo 'lp: The printer or class does not exist.' >&2\n" : "") + "exit " +
        std::to_string(exitStatus) + "\n";
    writeFile(dir / "lp", script);
    // Without the execute permission the search along PATH would not run the script.
    chmod((dir / "lp").c_str(), 0755);
    // The old PATH stays behind the folder, because the script itself needs cat.
    setenv("PATH", (dir.path() + ":" + old_).c_str(), 1);
  }
  ~FakeSpooler() { setenv("PATH", old_.c_str(), 1); }

 private:
  const TempFolder& dir_;
  // A copy, since the text getenv points to may not survive the setenv that follows.
  std::string old_;
};

TEST(DestinationPrinter, SpoolerGetsTheWholeJobAtTheEnd) {
  platform::ignoreWriteSignals();  // as the program does at its start
  struct Case {
    std::string destination;
    std::string arguments;
  };
  // As each argument ends in a line break, the queue name on a single line proves that it arrived
  // as one argument, with its spaces and semicolon.
  const Case cases[] = {
      {"lp", "-s\n-o\nraw\n"},
      {"lp:office 2; rm -rf x", "-s\n-d\noffice 2; rm -rf x\n-o\nraw\n"},  // no shell between
  };
  for (const Case& c : cases) {
    // A new folder for each case, so the check for an empty job cannot see what the case before
    // left there.
    TempFolder dir;
    FakeSpooler lp(dir, 0);
    DestinationPrinter printer(c.destination);
    std::string page = std::string("\x1c@\x1bx\x00", 5) + "line\r\n\x0c";
    EXPECT_TRUE(printer.send(page).ok);
    EXPECT_TRUE(printer.send("tail\r\n").ok);
    // Several sends are gathered into one job; "lp" has not run yet.
    EXPECT_EQ(fileBytes(dir / "job"), "");  // nothing before the job is finished
    platform::Status s = printer.finishJob();
    EXPECT_TRUE(s.ok) << s.message;
    EXPECT_EQ(fileBytes(dir / "args"), c.arguments) << c.destination;
    EXPECT_EQ(fileBytes(dir / "job"), page + "tail\r\n");
    // The next job starts empty.
    EXPECT_TRUE(printer.send("next").ok);
    EXPECT_TRUE(printer.finishJob().ok);
    // Holds "next" alone, which shows that the first job was dropped from the buffer once it had
    // been handed over.
    EXPECT_EQ(fileBytes(dir / "job"), "next");
  }
}

TEST(DestinationPrinter, SpoolerFailureIsNeverReportedAsPrinted) {
  platform::ignoreWriteSignals();  // as the program does at its start
  TempFolder dir;
  {
    FakeSpooler lp(dir, 1);
    DestinationPrinter printer("lp:nowhere");
    // Sending succeeds even for a queue that does not exist, since the text is only collected. The
    // refusal can show no earlier than finishJob, whose status must be looked at.
    EXPECT_TRUE(printer.send("page\r\n").ok);
    platform::Status s = printer.finishJob();
    EXPECT_FALSE(s.ok);
    // The spooler's own complaint is added to the message, without its line break.
    EXPECT_EQ(s.message,
              "The print spooler \"lp\" refused the job: lp: The printer or class does not exist.");
  }
  std::string old = std::getenv("PATH");
  // PATH holds nothing but this folder, and its "lp" is removed next, so a real spooler on the
  // machine cannot be started by mistake.
  setenv("PATH", dir.path().c_str(), 1);
  std::remove((dir / "lp").c_str());
  DestinationPrinter missing("lp");
  EXPECT_TRUE(missing.send("page").ok);
  platform::Status s = missing.finishJob();
  // PATH is put back before the checks, so the tests that follow find their programs whatever the
  // outcome here.
  setenv("PATH", old.c_str(), 1);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message, "The print spooler \"lp\" cannot be started: No such file or directory");
}

}  // namespace
