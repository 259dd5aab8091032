// Set-up and page end of every printer driver, byte for byte, and what
// drivers 2 and 4 show on the screen.
#include "output/printer_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/fixture_case.h"

namespace {

// Compares the bytes each printer driver sends at set-up and at the end of a page with a table of
// expected values. Every driver is checked twice: through the functions that only return the
// bytes, and through setUpPrinter and endPrinterPage, which send them to a headless platform
// acting as both screen and printer. Separate tests cover the page-end prompt of driver 4 and the
// passing on of a printer fault.
const std::string deskjetLine = " some computers expect that the printer is first swiched on!";
const std::string newSheetPrompt =
    " Bitte neues Blatt einlegen und an den Anfang, weiter <ENTER>? ";

struct DriverCase {
  int driver;
  std::string setUp;
  std::string pageEnd;
  std::vector<std::string> setUpScreen;
};

std::string lineEnds(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}

// Has to stand above driverCases, as deskjetLine does: objects in one source file are initialized
// in the order of their definitions, and the table copies both.
const std::string esc = "\x1b";

// Sequences containing a zero byte go through fixture::bytes, because a std::string made from a
// plain literal would end at the first zero. Numbers outside 1 to 6 are expected to send and show
// nothing.
const DriverCase driverCases[] = {
    {1, fixture::bytes({28, 64, 27, 120, 0, 27, 33, 0, 27, 67, 0, 12}), "\f", {}},
    {2,
     esc + "&l0O" + esc + "(10U" + esc + "(s0p10h12v0s0b3t2Q" + esc + "&l1H",
     fixture::bytes({27, 38, 108, 48, 72}),
     {deskjetLine}},
    {3, "\r\n", lineEnds(21), {}},
    {4, "\r\n", "", {}},
    {5, fixture::bytes({27, 67, 0, 12}), fixture::bytes({12}), {}},
    {6, "\r\n", "\f", {}},
    {0, "", "", {}},
    {7, "", "", {}},
    {-1, "", "", {}},
};

TEST(PrinterSetup, BytesOfEveryDriver) {
  for (const DriverCase& c : driverCases) {
    const auto driver = static_cast<std::int16_t>(c.driver);
    EXPECT_EQ(fixture::visible(printerSetUpBytes(driver)), fixture::visible(c.setUp))
        << "driver " << c.driver;
    EXPECT_EQ(fixture::visible(printerPageEndBytes(driver)), fixture::visible(c.pageEnd))
        << "driver " << c.driver;

    platform::HeadlessPlatform p;
    // One answer is queued for every driver, so the size of p.lines afterwards shows whether
    // anything was asked.
    p.lines = {"any text typed"};
    ASSERT_TRUE(setUpPrinter(driver, p, p).ok);
    EXPECT_EQ(fixture::visible(p.printed), fixture::visible(c.setUp)) << "driver " << c.driver;
    EXPECT_EQ(p.transcript, c.setUpScreen) << "driver " << c.driver;

    // Clears what set-up left, so that the checks below see the page end alone.
    p.printed.clear();
    p.transcript.clear();
    ASSERT_TRUE(endPrinterPage(driver, p, p).ok);
    EXPECT_EQ(fixture::visible(p.printed), fixture::visible(c.pageEnd)) << "driver " << c.driver;
    if (c.driver == 4) {
      // The typed text is taken with the ENTER and changes nothing.
      EXPECT_EQ(p.transcript, std::vector<std::string>{newSheetPrompt + "any text typed"});
      EXPECT_TRUE(p.lines.empty());
    } else {
      EXPECT_TRUE(p.transcript.empty()) << "driver " << c.driver;
      EXPECT_EQ(p.lines.size(), 1u) << "driver " << c.driver;
    }
    // Neither set-up nor page end closes the print job.
    EXPECT_EQ(p.finishedJobs, 0) << "driver " << c.driver;
  }
}

// Each page end takes one answer of its own; text typed before ENTER appears behind the prompt but
// never reaches the printer.
TEST(PrinterSetup, DriverFourWaitsForEnterEachTime) {
  platform::HeadlessPlatform p;
  p.lines = {"", "weiter"};
  ASSERT_TRUE(endPrinterPage(4, p, p).ok);
  ASSERT_TRUE(endPrinterPage(4, p, p).ok);
  EXPECT_EQ(p.transcript, (std::vector<std::string>{newSheetPrompt, newSheetPrompt + "weiter"}));
  EXPECT_EQ(p.printed, "");
}

TEST(PrinterSetup, PrinterFaultIsReturned) {
  // Only drivers that send bytes in both steps are listed, so both calls run into the fault.
  // Driver 4 sends nothing at the end of a page.
  for (int driver : {1, 2, 3, 5, 6}) {
    platform::HeadlessPlatform p;
    p.printerFault = "the printer is not ready";
    const platform::Status setUp = setUpPrinter(static_cast<std::int16_t>(driver), p, p);
    EXPECT_FALSE(setUp.ok) << "driver " << driver;
    EXPECT_EQ(setUp.message, "the printer is not ready") << "driver " << driver;
    const platform::Status end = endPrinterPage(static_cast<std::int16_t>(driver), p, p);
    EXPECT_FALSE(end.ok) << "driver " << driver;
    EXPECT_EQ(p.printed, "") << "driver " << driver;
  }
}

}  // namespace
