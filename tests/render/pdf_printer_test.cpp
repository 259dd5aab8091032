// The PDF printer destination: a complete document on disk after every job,
// and a fault that leaves nothing behind.
#include "render/module/pdf_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/year_table.h"
#include "platform/model/quiet_screen.h"
#include "platform/posix/replace_file.h"
#include "render/year_chart.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/fixture_case.h"

namespace {

std::vector<std::string> folderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool completePdf(const std::string& bytes) {
  return bytes.starts_with("%PDF-") && bytes.find("%%EOF") != std::string::npos &&
         bytes.find_last_not_of("\r\n") == bytes.rfind("%%EOF") + 4;
}

TEST(PdfPrinter, EveryJobLeavesACompleteDocumentWithAllPagesSoFar) {
  const fixture::Case c = fixture::loadCase("ref-1995-yes");
  std::vector<std::string> written;
  render::PdfPrinter printer([&](const std::string& pdf) {
    written.push_back(pdf);
    return platform::Status::success();
  });
  ProgramState state = c.state;
  platform::QuietScreen screen;
  for (std::int16_t driver : {6, 4}) {
    state.printerDriver = driver;
    ASSERT_TRUE(printYearTable(state, printer, screen));
  }
  // One write per job: each sheet is a job of its own.
  ASSERT_EQ(written.size(), 4u);
  for (const std::string& pdf : written) EXPECT_TRUE(completePdf(pdf));
  EXPECT_EQ(printer.pages().size(), 4u);
}

// The table written without the window: the document is written once, when
// every sheet was printed, so a sheet that fails leaves the old file.
TEST(PdfPrinter, DocumentWrittenOnceIsWrittenOnlyAtTheEnd) {
  const fixture::Case c = fixture::loadCase("ref-1995-yes");
  std::vector<std::string> written;
  render::PdfPrinter printer(
      [&](const std::string& pdf) {
        written.push_back(pdf);
        return platform::Status::success();
      },
      render::PageLook{}, render::PdfPrinter::Writes::once);
  ProgramState state = c.state;
  platform::QuietScreen screen;
  ASSERT_TRUE(printYearTable(state, printer, screen));
  ASSERT_TRUE(printer.addChart(render::yearChart(state)));
  EXPECT_TRUE(written.empty());
  ASSERT_TRUE(printer.finishOutput());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(completePdf(written[0]));
  EXPECT_EQ(printer.pages().size(), 2u);
}

TEST(PdfPrinter, AFaultedWriteIsReportedAndTheNextJobWritesEverything) {
  bool refuse = true;
  std::string last;
  render::PdfPrinter printer([&](const std::string& pdf) {
    if (refuse) return platform::Status::failure("the disk is full");
    last = pdf;
    return platform::Status::success();
  });
  ASSERT_TRUE(printer.send("A\r\n\f"));
  const platform::Status s = printer.finishJob();
  EXPECT_FALSE(s);
  EXPECT_EQ(s.message, "the disk is full");
  refuse = false;
  ASSERT_TRUE(printer.send("B\r\n\f"));
  EXPECT_TRUE(printer.finishJob());
  EXPECT_EQ(printer.pages().size(), 2u);
  EXPECT_TRUE(completePdf(last));
}

TEST(PdfPrinter, AFolderThatCannotBeWrittenGivesTheFaultAndLeavesNoFile) {
  platform_test::TempFolder folder;
  platform_test::writeFile(folder / "file", "a file, not a folder");
  std::filesystem::create_directory(folder / "locked");
  std::filesystem::permissions(
      folder / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::vector<std::string> targets = {folder / "missing/table.pdf", folder / "file/table.pdf"};
  // The superuser writes into any folder; the locked one only holds others back.
  if (geteuid() != 0) targets.push_back(folder / "locked/table.pdf");
  const std::vector<std::string> before = folderNames(folder.path());
  const fixture::Case c = fixture::loadCase("ref-1995-yes");
  for (const std::string& target : targets) {
    render::PdfPrinter printer(
        [&](const std::string& pdf) { return platform::replaceFile(target, pdf); });
    ProgramState state = c.state;
    platform::QuietScreen screen;
    const platform::Status printed = printYearTable(state, printer, screen);
    EXPECT_FALSE(printed) << target;
    EXPECT_NE(printed.message.find(target), std::string::npos) << printed.message;
    EXPECT_EQ(folderNames(folder.path()), before) << target;
  }
}

TEST(PdfPrinter, ANameEndingInPdfIsADocument) {
  struct Case {
    const char* destination;
    bool pdf;
  };
  const Case cases[] = {{"table.pdf", true}, {"out/T.PDF", true},    {"table.pdf.prn", false},
                        {".pdf", false},     {"printer.prn", false}, {"pdf", false}};
  for (const Case& c : cases)
    EXPECT_EQ(render::isPdfDestination(c.destination), c.pdf) << c.destination;
}

}  // namespace
