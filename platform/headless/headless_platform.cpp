// The in-memory platform used by every test above the platform layer.
#include "headless_platform.h"

#include <algorithm>

namespace platform {

namespace {

// Plays a scripted session without any device: input comes from queues filled beforehand, and
// output is kept in members for later inspection. Window calls pass through the lookup helpers to
// the model, while screen output goes both to the grid, which knows positions, and to the
// transcript, which keeps the running text. Record files hold just a name and work on the owner's
// files map, so contents outlive the object, and the platform must outlive it too. An exhausted
// queue is handled differently by kind: text inputs throw ScriptExhausted, the others give a
// neutral answer.
class MemoryRecordFile : public RecordFile {
 public:
  MemoryRecordFile(HeadlessPlatform& owner, std::string name, int recordLength)
      : owner_(owner), name_(std::move(name)), recordLength_(recordLength) {}

  Status length(std::int64_t& bytes) override {
    bytes = static_cast<std::int64_t>(data().size());
    return Status::success();
  }
  // Reading past the end succeeds with an empty record, and a last record cut short by the end
  // comes back short.
  Status read(std::int64_t n, std::string& record) override {
    record.clear();
    if (n < 1) return Status::failure("record number below 1");
    const std::string& d = data();
    // Records count from 1: with a length of 40, record 3 starts at byte 80.
    std::int64_t offset = recordLength_ * (n - 1);
    if (offset < static_cast<std::int64_t>(d.size()))
      record = d.substr(static_cast<std::size_t>(offset), recordLength_);
    return Status::success();
  }
  Status write(std::int64_t n, std::string_view record) override {
    if (n < 1) return Status::failure("record number below 1");
    if (owner_.storageReadOnly) return Status::failure("the file is write-protected");
    std::string& d = owner_.files[name_];
    std::int64_t offset = recordLength_ * (n - 1);
    std::int64_t end = offset + static_cast<std::int64_t>(record.size());
    // The room limits where this file may end, not the sum of all files: with room for 100 bytes,
    // a full 40-byte record 2 ends at 80 and fits, record 3 ends at 120 and is refused.
    if (owner_.storageRoom && end > *owner_.storageRoom)
      return Status::failure("no room left on the disk");
    // A gap is filled with zero bytes: record 3 written first to an empty file leaves 80 of them
    // before it.
    if (static_cast<std::int64_t>(d.size()) < end) d.resize(static_cast<std::size_t>(end), '\0');
    // Replaces only as many bytes as were given, so a shorter record leaves the rest of its slot
    // as it was.
    d.replace(static_cast<std::size_t>(offset), record.size(), record);
    return Status::success();
  }
  Status readCompanion(std::string_view suffix, std::string& bytes, bool& missing) override {
    bytes.clear();
    const auto it = owner_.files.find(name_ + std::string(suffix));
    // Set before the fault is looked at, so the caller gets it even when the read fails.
    missing = it == owner_.files.end();
    if (owner_.companionFault) return Status::failure(*owner_.companionFault);
    if (!missing) bytes = it->second;
    return Status::success();
  }
  Status writeCompanion(std::string_view suffix, std::string_view bytes) override {
    if (owner_.storageReadOnly) return Status::failure("the file is write-protected");
    if (owner_.companionFault) return Status::failure(*owner_.companionFault);
    if (owner_.storageRoom && static_cast<std::int64_t>(bytes.size()) > *owner_.storageRoom)
      return Status::failure("no room left on the disk");
    // Empty bytes remove the companion, and the next readCompanion then reports it missing instead
    // of empty.
    if (bytes.empty())
      owner_.files.erase(name_ + std::string(suffix));
    else
      owner_.files[name_ + std::string(suffix)] = std::string(bytes);
    return Status::success();
  }

 private:
  // Looked up afresh on each call, so changes made directly to the map are seen; a name no longer
  // there comes back as an empty file.
  const std::string& data() { return owner_.files[name_]; }
  HeadlessPlatform& owner_;
  std::string name_;
  // Wider than the int it is given, so that offsets are multiplied in 64 bits.
  std::int64_t recordLength_;
};

}  // namespace

HeadlessPlatform::HeadlessPlatform() {}

// One object fills all seven roles, which lets one see the state of another: the boxes record
// whether the window was shown.
Platform HeadlessPlatform::platform() { return {*this, *this, *this, *this, *this, *this, *this}; }

// ---------------- reading the record ----------------

std::string HeadlessPlatform::screenRow(int row) const { return grid.rowText(row); }

// Trailing spaces go but blank rows stay, so screen row r is at index r - 1.
std::vector<std::string> HeadlessPlatform::screenText() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= screenRows; ++r) {
    std::string s = screenRow(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    rows.push_back(s);
  }
  return rows;
}

// The form feed that clear() writes drops everything before it: "a", form feed, "b" with "c" still
// unfinished gives "b", "c".
std::vector<std::string> HeadlessPlatform::linesSinceClear() const {
  std::vector<std::string> out;
  for (const std::string& l : transcript) {
    if (l == "\f")
      out.clear();
    else
      out.push_back(l);
  }
  if (!currentLine.empty()) out.push_back(currentLine);
  return out;
}

// Throws on an unknown name, so a misspelled control stops the run at once.
const ModelControl& HeadlessPlatform::control(std::string_view name) const {
  const ModelControl* c = model.find(name);
  if (c == nullptr) throw std::out_of_range("no control " + std::string(name));
  return *c;
}

ModelControl& HeadlessPlatform::mutableControl(std::string_view name) {
  ModelControl* c = model.find(name);
  if (c == nullptr) throw std::out_of_range("no control " + std::string(name));
  return *c;
}

// ---------------- Window ----------------

void HeadlessPlatform::create(std::string_view caption, int colour,
                              const std::vector<ControlSpec>& controlList) {
  windowCreated = true;
  model.create(caption, colour, controlList);
}

std::string HeadlessPlatform::text(std::string_view name) const {
  // Called for its exception alone; the text comes from the model.
  control(name);
  return model.text(name);
}

void HeadlessPlatform::setText(std::string_view name, std::string_view t) {
  mutableControl(name);
  model.setText(name, t);
}

bool HeadlessPlatform::selected(std::string_view name) const { return control(name).selected; }

void HeadlessPlatform::setSelected(std::string_view name, bool on) {
  mutableControl(name);
  model.setSelected(name, on);
}

void HeadlessPlatform::addItem(std::string_view name, std::string_view item) {
  mutableControl(name);
  model.addItem(name, item);
}

void HeadlessPlatform::clearPicture(std::string_view name) {
  mutableControl(name);
  model.clearPicture(name);
}

void HeadlessPlatform::printPicture(std::string_view name, std::string_view line) {
  mutableControl(name);
  model.printPicture(name, line);
}

void HeadlessPlatform::setFocus(std::string_view name) {
  mutableControl(name);
  model.setFocus(name);
}

void HeadlessPlatform::hide() { windowShown = false; }

void HeadlessPlatform::show() {
  windowShown = true;
  ++windowShows;
}

// Applies the queued actions in order until one clicks a button, whose name is returned; the
// actions after it wait for the next call.
std::string HeadlessPlatform::waitForClick() {
  while (!actions.empty()) {
    WindowAction a = actions.front();
    actions.pop_front();
    // Looked up before the switch, so an unknown control throws for every kind of action.
    const ModelControl& c = mutableControl(a.control);
    switch (a.kind) {
      case WindowAction::SetText:
        model.setText(a.control, a.text);
        break;
      case WindowAction::Choose:
        if (!model.choose(a.control, a.text))
          throw std::out_of_range("no item '" + a.text + "' in " + a.control);
        break;
      case WindowAction::Click:
        // The focus moves even when the clicked control turns out to do nothing.
        model.setFocus(a.control);
        if (c.layout.kind == ControlKind::OptionButton) {
          model.setSelected(a.control, true);
          break;
        }
        if (c.layout.kind == ControlKind::Button) return a.control;
        break;  // labels and the picture box do nothing
    }
  }
  // An exhausted script gives the empty name and does not throw.
  return "";
}

// ---------------- Dialogs ----------------

Answer HeadlessPlatform::messageBox(std::string_view message, std::string_view title,
                                    Buttons buttons) {
  BoxRecord b;
  b.message = std::string(message);
  b.title = std::string(title);
  b.buttons = buttons;
  b.windowShown = windowShown;
  boxes.push_back(b);
  if (boxAnswers.empty()) return Answer::Ok;
  Answer a = boxAnswers.front();
  boxAnswers.pop_front();
  // The scripted answer is used up even by a box with Ok alone: a queued Cancel is spent there,
  // though Ok is returned.
  return buttons == Buttons::Ok ? Answer::Ok : a;
}

std::string HeadlessPlatform::inputBox(std::string_view prompt, std::string_view title,
                                       std::string_view defaultAnswer) {
  // Thrown before anything is recorded, so an unanswered box does not appear in boxes.
  if (inputAnswers.empty()) throw ScriptExhausted("input box '" + std::string(title) + "'");
  std::optional<std::string> a = inputAnswers.front();
  inputAnswers.pop_front();
  BoxRecord b;
  b.isInput = true;
  b.message = std::string(prompt);
  b.title = std::string(title);
  b.buttons = Buttons::OkCancel;
  b.defaultAnswer = std::string(defaultAnswer);
  // An entry without a value accepts the default, whereas an empty string is an answer of its own.
  b.answer = a ? *a : std::string(defaultAnswer);
  b.windowShown = windowShown;
  boxes.push_back(b);
  return b.answer;
}

// ---------------- TextScreen ----------------

void HeadlessPlatform::setTextMode() { ++textModeCalls; }

void HeadlessPlatform::setColours(int fg, int bg, int border) {
  foregroundColour = fg;
  backgroundColour = bg;
  borderColour = border;
  grid.setColours(fg, bg);
}

void HeadlessPlatform::clear() {
  // Saves an unfinished line ahead of the mark, or its text would be missing from the transcript.
  if (!currentLine.empty()) transcript.push_back(currentLine);
  currentLine.clear();
  transcript.push_back("\f");
  grid.clear();
}

void HeadlessPlatform::print(std::string_view t) {
  currentLine.append(t);
  grid.print(t);
}

void HeadlessPlatform::endLine() {
  transcript.push_back(currentLine);
  currentLine.clear();
  grid.endLine();
}

int HeadlessPlatform::column() const { return grid.cursorColumn(); }

// Echoes through print(), so prompt and answer form one transcript line: "Year" answered with
// "1999" gives "Year? 1999".
std::string HeadlessPlatform::inputLine(std::string_view prompt) {
  if (lines.empty()) throw ScriptExhausted("input line '" + std::string(prompt) + "'");
  std::string answer = lines.front();
  lines.pop_front();
  print(prompt);
  print("? ");
  print(answer);
  endLine();
  return answer;
}

std::string HeadlessPlatform::inputLineOrEscape(std::string_view prompt) {
  // Escape becomes an empty answer before inputLine takes it, so the transcript shows nothing
  // after the question mark.
  if (!lines.empty() && lines.front() == escapeAnswer) lines.front().clear();
  return inputLine(prompt);
}

int HeadlessPlatform::pollKey() {
  if (keys.empty()) return keyNone;
  int k = keys.front();
  keys.pop_front();
  return k;
}

// Records the length without waiting. One scripted key per pause goes to the front of the queue,
// so the next pollKey returns it before keys already waiting.
void HeadlessPlatform::pause(int seconds) {
  pauses.push_back(seconds);
  if (pauseKeys.empty()) return;
  keys.push_front(pauseKeys.front());
  pauseKeys.pop_front();
}

// ---------------- Printer ----------------

Status HeadlessPlatform::send(std::string_view bytes) {
  // Checked first, so a failing send leaves printed unchanged.
  if (printerFault) return Status::failure(*printerFault);
  printed.append(bytes);
  return Status::success();
}

Status HeadlessPlatform::finishJob() {
  if (printerFault) return Status::failure(*printerFault);
  ++finishedJobs;
  return Status::success();
}

void HeadlessPlatform::abandonJob() { ++abandonedJobs; }

// ---------------- Storage ----------------

Status HeadlessPlatform::openRecordFile(std::string_view name, int recordLength,
                                        std::unique_ptr<RecordFile>& file) {
  // Emptied first, so a refused open never leaves the caller with an earlier file.
  file.reset();
  if (storageUnopenable) return Status::failure("the file cannot be opened");
  auto it = files.find(name);
  if (it == files.end()) {
    // Write protection stops only the creation of a new file; an existing one still opens, and its
    // writes fail later.
    if (storageReadOnly) return Status::failure("the folder is write-protected");
    files.emplace(std::string(name), std::string());
  }
  file = std::make_unique<MemoryRecordFile>(*this, std::string(name), recordLength);
  return Status::success();
}

// ---------------- Speaker ----------------

void HeadlessPlatform::tone(int frequency, double ticks) { tones.emplace_back(frequency, ticks); }

}  // namespace platform
