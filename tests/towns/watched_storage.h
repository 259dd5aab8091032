// A headless platform whose town file storage is watched: every call passed
// on, a read past the end of the file noted, and the reads failed from a
// record on; and the message boxes shown, as "[title] message".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "solar/program_state.h"

namespace towntest {

// Passes every call on to the headless storage, checks that no record is
// read from past the end of the file, and can fail the reads from a record on.
class WatchedStorage : public platform::Storage {
 public:
  explicit WatchedStorage(platform::Storage& inner) : inner_(inner) {}
  platform::Status openRecordFile(std::string_view name, int recordLength,
                                  std::unique_ptr<platform::RecordFile>& file) override {
    std::unique_ptr<platform::RecordFile> innerFile;
    platform::Status s = inner_.openRecordFile(name, recordLength, innerFile);
    if (s) file = std::make_unique<File>(*this, std::move(innerFile), recordLength);
    return s;
  }
  std::optional<std::int64_t> failReadsFrom;
  std::vector<std::int64_t> reads;
  bool readPastEnd = false;

 private:
  class File : public platform::RecordFile {
   public:
    File(WatchedStorage& owner, std::unique_ptr<platform::RecordFile> inner, int recordLength)
        : owner_(owner), inner_(std::move(inner)), recordLength_(recordLength) {}
    platform::Status length(std::int64_t& bytes) override { return inner_->length(bytes); }
    platform::Status read(std::int64_t n, std::string& record) override {
      owner_.reads.push_back(n);
      std::int64_t bytes = 0;
      (void)inner_->length(bytes);
      if (recordLength_ * (n - 1) >= bytes) owner_.readPastEnd = true;
      if (owner_.failReadsFrom && n >= *owner_.failReadsFrom)
        return platform::Status::failure("the disk could not be read");
      return inner_->read(n, record);
    }
    platform::Status write(std::int64_t n, std::string_view record) override {
      return inner_->write(n, record);
    }
    platform::Status readCompanion(std::string_view suffix, std::string& bytes,
                                   bool& missing) override {
      return inner_->readCompanion(suffix, bytes, missing);
    }
    platform::Status writeCompanion(std::string_view suffix, std::string_view bytes) override {
      return inner_->writeCompanion(suffix, bytes);
    }

   private:
    WatchedStorage& owner_;
    std::unique_ptr<platform::RecordFile> inner_;
    std::int64_t recordLength_;
  };
  platform::Storage& inner_;
};

struct WatchedFixture {
  platform::HeadlessPlatform h;
  WatchedStorage storage{h};
  platform::Platform p{h, h, h, h, storage, h, h};
  ProgramState state;
};

inline std::vector<std::string> boxTexts(const platform::HeadlessPlatform& h) {
  std::vector<std::string> out;
  for (const auto& b : h.boxes) out.push_back("[" + b.title + "] " + b.message);
  return out;
}

}  // namespace towntest
