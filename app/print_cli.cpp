// The command line, and printing a year table without the window: the
// options fill an in-memory copy of the main window, and the same parameter
// reading and computation as CALC+PRINT write the printer bytes.
#include "app/print_cli.h"

#include <map>
#include <optional>
#include <ostream>

#include "app/commands.h"
#include "app/form1.h"
#include "app/parameters.h"
#include "app/quiet_screen.h"
#include "output/calculation_header.h"
#include "solar/program_state.h"

namespace {

// Begins every message printMain and the message boxes put on the error stream. The usage text
// spells the name out in its own literals, so a new name has to be entered there as well.
constexpr std::string_view programName = "sunrise";
constexpr std::string_view printWord = "print";
constexpr std::string_view printerOption = "--printer";

// Kept as text because it goes into the box Text2 as if typed. fillWindow writes it before the
// given options, so --altitude replaces it. The usage text repeats the number.
constexpr std::string_view defaultAltitude = "0.002444";
constexpr int defaultDriver = 6;
// Upper bound of the one-digit test in applyOption. fillWindow indexes printerDriverItems with
// driver - 1, so that array must hold at least this many items.
constexpr int driverCount = 6;

// The options of "print" and the window box each one fills.
struct PrintOption {
  std::string_view name;
  std::string_view control;  // empty: not a box
};
// An entry with a control needs no further code: applyOption stores its text for that box. An
// entry with an empty control needs its own branch there, because whatever is neither --output nor
// --driver is read as --summertime.
constexpr PrintOption printOptions[] = {
    {"--year", "Text1"},     {"--town", "Text3"},      {"--longitude", "Text4"},
    {"--latitude", "Text5"}, {"--time-zone", "Text6"}, {"--altitude", "Text2"},
    {"--summertime", ""},    {"--driver", ""},         {"--output", ""},
};

// ---------------- the window and the rest of the platform, in memory ----------------

class MemoryWindow : public platform::Window {
 public:
  // Replaces all texts, so anything set before this call is lost. Option buttons also get a state,
  // which starts as off.
  void create(std::string_view, int, const std::vector<platform::ControlSpec>& controls) override {
    texts_.clear();
    for (const platform::ControlSpec& c : controls) {
      texts_[c.name] = c.text;
      if (c.kind == platform::ControlKind::OptionButton) options_[c.name] = false;
    }
  }
  // An unknown control reads as an empty text, not as an error. The maps compare with std::less<>,
  // so a string_view is looked up without building a string.
  std::string text(std::string_view control) const override {
    auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
  }
  void setText(std::string_view control, std::string_view text) override {
    texts_[std::string(control)] = std::string(text);
  }
  bool selected(std::string_view control) const override {
    auto it = options_.find(control);
    return it != options_.end() && it->second;
  }
  // All option buttons form one group: switching Option3 on after Option1 leaves only Option3 on.
  // The others are cleared first, since clearing afterwards would undo the new choice. Switching
  // off touches just the named button.
  void setSelected(std::string_view control, bool on) override {
    if (on)
      for (auto& [name, state] : options_) state = false;
    options_[std::string(control)] = on;
  }
  void addItem(std::string_view, std::string_view) override {}
  void clearPicture(std::string_view) override {}
  void printPicture(std::string_view, std::string_view) override {}
  void setFocus(std::string_view) override {}
  void hide() override {}
  void show() override {}
  // Returns at once with no control name, as there is nobody to click and waiting would hang the
  // command.
  std::string waitForClick() override { return ""; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, bool, std::less<>> options_;
};

// Message boxes go to the error stream; the summertime dialog is answered
// from the --summertime months.
class StreamDialogs : public platform::Dialogs {
 public:
  // The stream is held by reference and must outlive this object. The answer is held by value, so
  // the arguments have to be parsed before the dialogs are built.
  StreamDialogs(std::ostream& err, std::string summertimeAnswer)
      : err_(err), summertimeAnswer_(std::move(summertimeAnswer)) {}
  // The title and the choice of buttons are dropped, and the answer is Ok without waiting for
  // anyone.
  platform::Answer messageBox(std::string_view message, std::string_view,
                              platform::Buttons) override {
    err_ << programName << ": ";
    for (std::size_t i = 0; i < message.size(); ++i) {
      if (message.compare(i, platform::messageLineBreak.size(), platform::messageLineBreak) == 0) {
        err_ << '\n';
        // With the loop's own step this passes over two characters, so the skip fits a line-break
        // mark of exactly that length.
        ++i;
      } else {
        err_ << message[i];
      }
    }
    err_ << '\n';
    return platform::Answer::Ok;
  }
  // Gives the same answer however often it is asked. A caller that repeats its question after a
  // refusal would therefore not end, which is why the months are checked before they get here.
  std::string inputBox(std::string_view, std::string_view, std::string_view) override {
    return summertimeAnswer_;
  }

 private:
  std::ostream& err_;
  std::string summertimeAnswer_;
};

// Standard output as a printer.
class StreamPrinter : public platform::Printer {
 public:
  explicit StreamPrinter(std::ostream& out) : out_(out) {}
  // An unformatted write with an explicit length: printer control codes, zero bytes included, pass
  // through and do not end the text.
  platform::Status send(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return check();
  }
  platform::Status finishJob() override {
    // Flushed before the check, because buffered bytes may fail only when they are really written.
    // Without it a full disk could still end in exit status 0.
    out_.flush();
    return check();
  }

 private:
  platform::Status check() {
    // A stream keeps its error state, so a failed send is still reported by later sends and by
    // finishJob.
    if (out_) return platform::Status::success();
    return platform::Status::failure("the standard output could not be written");
  }
  std::ostream& out_;
};

class NoStorage : public platform::Storage {
 public:
  platform::Status openRecordFile(std::string_view, int,
                                  std::unique_ptr<platform::RecordFile>& file) override {
    // Emptied so that the caller is not left holding an earlier file beside a failure status.
    file.reset();
    return platform::Status::failure("no files are used when printing from the command line");
  }
};

// One object serves both interfaces, so printMain passes it to the platform twice, as speaker and
// as system.
class Silence : public platform::Speaker, public platform::System {
 public:
  void tone(int, double) override {}
  std::int32_t stackNeverUsed() override { return 0; }
  std::int32_t freeDataMemory() override { return 0; }
  bool isFirstStart() override { return false; }  // no hints box
  platform::Status markStarted() override { return platform::Status::success(); }
};

// ---------------- the options ----------------

struct PrintRequest {
  // Holds only the boxes named on the command line; the rest keep what the loaded form or the
  // default altitude put there.
  std::map<std::string, std::string, std::less<>> boxes;  // control -> text
  // Option1 stands for no, Option2 for yes and Option3 for a START-END range, as applyOption sets
  // them.
  std::string summertimeOption = "Option1";
  // Filled only for a START-END range; otherwise the dialog would be answered with an empty text.
  std::string summertimeAnswer;
  int driver = defaultDriver;
  std::optional<std::string> outputPath;
  bool help = false;
};

// Names must match in full; abbreviations are not found. The pointer leads into the constant table
// and stays valid, and nullptr means an unknown name.
const PrintOption* findOption(std::string_view name) {
  for (const PrintOption& o : printOptions)
    if (o.name == name) return &o;
  return nullptr;
}

// A month of START-END: one or two digits, not 0. The window's dialog takes
// any two characters and refuses only 0 (13 counts as a 31-day month), so
// the command line takes what the dialog would; 0 would make it ask for ever.
std::optional<int> monthNumber(std::string_view text) {
  // Two characters at most keep the value within 99, the largest number twoDigits can write.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // For "12" the value goes from 0 to 1 and then to 1 * 10 + 2 = 12; "04" gives 4.
    value = value * 10 + (c - '0');
  }
  if (value < 1) return std::nullopt;
  return value;
}

// Needs 0 to 99. 4 becomes "04" (4 / 10 = 0, 4 % 10 = 4), which keeps the dialog answer at its
// fixed width.
std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// Empty when the value is accepted, otherwise the complaint.
std::string applyOption(PrintRequest& request, const PrintOption& option, const std::string& value,
                        const TextConverter& toCodePage) {
  if (!option.control.empty()) {
    // Starts as true because the converter only clears it. With no converter the text is taken as
    // given and counts as complete.
    bool complete = true;
    std::string text = toCodePage ? toCodePage(value, complete) : value;
    if (!complete)
      return std::string(option.name) + " holds characters the program cannot keep: '" + value +
             "'";
    // A repeated option overwrites the earlier text, so the last one counts. An empty value is
    // stored too: whether the box may be empty is left to the parameter reading.
    request.boxes[std::string(option.control)] = text;
    return "";
  }
  if (option.name == "--output") {
    // Refused here, an empty name is a bad option with exit status 2, not an output failure with
    // status 1.
    if (value.empty()) return "--output needs a file name";
    request.outputPath = value;
    return "";
  }
  if (option.name == "--driver") {
    // The length is tested first, so value[0] is not read from an empty value and "10" is refused
    // as too long.
    if (value.size() != 1 || value[0] < '1' || value[0] > '0' + driverCount)
      return "--driver must be a number from 1 to 6, not '" + value + "'";
    request.driver = value[0] - '0';
    return "";
  }
  // --summertime
  if (value == "no") {
    request.summertimeOption = "Option1";
    return "";
  }
  if (value == "yes") {
    request.summertimeOption = "Option2";
    return "";
  }
  // The first dash divides the value: "4-9" gives "4" and "9". "-4" leaves an empty start and
  // "4-9-10" an end of "9-10", and monthNumber refuses both.
  const std::size_t dash = value.find('-');
  std::optional<int> start, end;
  if (dash != std::string::npos) {
    start = monthNumber(std::string_view(value).substr(0, dash));
    end = monthNumber(std::string_view(value).substr(dash + 1));
  }
  if (!start || !end)
    return "--summertime must be no, yes or START-END with months 1 to 99, not '" + value + "'";
  // Reached only when both months are accepted, so a refused range changes nothing in the request.
  // 4-9 leads to the answer "Start=04  End=09".
  request.summertimeOption = "Option3";
  // Answered as the user would overwrite the dialog's default "Start=03  End=10".
  request.summertimeAnswer = "Start=" + twoDigits(*start) + "  End=" + twoDigits(*end);
  return "";
}

// Empty when the arguments are sound, otherwise the complaint.
std::string parsePrintArguments(const std::vector<std::string>& arguments, PrintRequest& request,
                                const TextConverter& toCodePage) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Help ends the parsing at once, so later arguments are not checked, while a mistake before it
    // is still reported. After an option that waits for its value, --help is taken as that value.
    if (argument == "--help" || argument == "-h") {
      request.help = true;
      return "";
    }
    // Only the first equals sign divides, so --town=A=B gives the value "A=B". Without one, substr
    // up to npos yields the whole argument as the name.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const PrintOption* option = findOption(name);
    if (option == nullptr) return "unknown option '" + argument + "'";
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else {
      if (i + 1 == arguments.size()) return name + " needs a value";
      // Taken as it stands even when it begins with a dash, which lets --longitude -8.2359 work.
      // Moving i on keeps the value from being read as the next option.
      value = arguments[++i];
    }
    if (std::string complaint = applyOption(request, *option, value, toCodePage);
        !complaint.empty())
      return complaint;
  }
  return "";
}

// The boxes as the user would leave them before clicking CALC+PRINT.
void fillWindow(platform::Window& window, const PrintRequest& request) {
  // The default goes in first so that a text from the request can overwrite it.
  window.setText("Text2", defaultAltitude);
  for (const auto& [control, text] : request.boxes) window.setText(control, text);
  window.setSelected(request.summertimeOption, true);
  // Drivers count from 1 and the items from 0: driver 6 takes item 5. The box receives the item's
  // whole text, not the number.
  window.setText("combo1", printerDriverItems[request.driver - 1]);
}

}  // namespace

// The text ends with its own line break, so callers write it as it is.
std::string commandLineError(std::string_view complaint) {
  return std::string(programName) + ": " + std::string(complaint) + "\nTry '" +
         std::string(programName) + " --help' for the options.\n";
}

std::string usageText() {
  std::string text =
      "Usage:\n"
      "  sunrise                  the window program; printing goes to printer.prn\n"
      "  sunrise --printer=DEST   the window program, printing to the file or device\n"
      "                           DEST, or with lp or lp:QUEUE to the print spooler\n"
      "  sunrise print OPTIONS    compute one year and write its printed year table\n"
      "  sunrise --help           this text\n"
      "\n"
      "Options of print (the texts as they would be typed into the window's boxes;\n"
      "a value may also follow as the next argument: --year 1995):\n"
      "  --year=YEAR            the year, for example 1995\n"
      "  --town=NAME            the town name (its first 21 characters are kept)\n"
      "  --longitude=D.MMSS     degrees.minutesseconds, negative west: 8.2359\n"
      "  --latitude=D.MMSS      degrees.minutesseconds, negative south: 47.4559\n"
      "  --time-zone=HOURS      hours east of Greenwich: 1, 0, -5, 5.5\n"
      "  --altitude=DEGREES     altitude of the sun's centre (default 0.002444)\n"
      "  --summertime=no|yes|START-END\n"
      "                         no (default), yes (last weekend of March to last\n"
      "                         weekend of October) or between the last weekends\n"
      "                         of the months START and END (1 to 99), e.g. 4-9\n"
      "  --driver=1..6          printer driver (default 6):\n";
  // The driver lines come from the same items fillWindow selects from, so the numbers shown match
  // what --driver picks.
  for (std::size_t i = 0; i < printerDriverItems.size(); ++i)
    text += "                           " + std::to_string(i + 1) +
            std::string(printerDriverItems[i]) + "\n";
  text +=
      "  --output=DEST          write to the file DEST (its old contents replaced) instead\n"
      "                         of the standard output\n"
      "                         (lp or lp:QUEUE: to the print spooler)\n"
      "\n"
      "Exit status: 0 printed, 1 the output could not be written, 2 a bad option\n"
      "or a parameter the window would refuse.\n";
  return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Without arguments the defaults stand: window mode and no named printer.
  if (arguments.empty()) return line;
  const std::string& first = arguments[0];
  if (first == printWord) {
    line.mode = CommandLine::Mode::Print;
    // Passed on unread. Mistakes in these arguments come to light in printMain, not as
    // Mode::Invalid.
    line.printArguments.assign(arguments.begin() + 1, arguments.end());
    return line;
  }
  if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
    line.mode = CommandLine::Mode::Help;
    return line;
  }
  // Tells three cases apart: unset when the arguments are not a printer option, empty when the
  // destination is missing, otherwise the destination.
  std::optional<std::string> destination;
  // The text after the equals sign starts at 9 + 1 = 10, so --printer=lp gives "lp".
  if (arguments.size() == 1 && first.starts_with(std::string(printerOption) + "="))
    destination = first.substr(printerOption.size() + 1);
  else if (arguments.size() == 2 && first == printerOption)
    destination = arguments[1];
  if (destination && !destination->empty()) {
    line.printerDestination = *destination;
    return line;
  }
  line.mode = CommandLine::Mode::Invalid;
  line.error = destination ? "--printer needs a destination" : "unknown argument '" + first + "'";
  return line;
}

int printMain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              const FilePrinterOpener& openFilePrinter, const TextConverter& toCodePage) {
  // The options are checked before any output is opened, so a bad option or a call for help leaves
  // an existing --output file untouched.
  PrintRequest request;
  if (std::string complaint = parsePrintArguments(arguments, request, toCodePage);
      !complaint.empty()) {
    err << commandLineError(complaint);
    return 2;
  }
  if (request.help) {
    out << usageText();
    return 0;
  }

  std::unique_ptr<platform::Printer> filePrinter;
  StreamPrinter standardOutput(out);
  if (request.outputPath) {
    // Opened before the parameters are read, so an output that cannot be opened gives status 1
    // even if a parameter would also be refused.
    filePrinter = openFilePrinter(*request.outputPath);
    if (!filePrinter) {
      err << programName << ": " << *request.outputPath << " cannot be written\n";
      return 1;
    }
  }
  // A reference to one of two objects that both live until printMain returns; the file printer
  // stays owned by filePrinter.
  platform::Printer& printer = filePrinter ? *filePrinter : standardOutput;

  MemoryWindow window;
  StreamDialogs dialogs(err, request.summertimeAnswer);
  QuietScreen screen;
  NoStorage storage;
  Silence silence;
  platform::Platform p{window, dialogs, screen, printer, storage, silence, silence};

  ProgramState state;
  loadForm1(state, p);
  // Comes after the form is loaded, because creating the window's controls would clear the texts.
  // It fills the same window object that p hands to readParameters.
  fillWindow(window, request);

  // The steps of CALC+PRINT, without the window and the tones.
  pushCommand(state, commandCode::calcPrint);
  // A refusal is explained through the message box, which StreamDialogs writes to err, so nothing
  // more is printed here.
  if (!readParameters(state, p, missingTownCalcPrint)) return 2;
  state.townTotal = 1;
  state.matchCount = 0;
  // QuietScreen reports no key, so ESC cannot cut the year short as it can in the window program.
  const platform::Status printed = runCalculation(state, screen, printer);
  if (!printed) {
    err << programName << ": the table could not be printed: " << printed.message << "\n";
    return 1;
  }
  return 0;
}
