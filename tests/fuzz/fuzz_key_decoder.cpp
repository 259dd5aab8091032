// The bytes a terminal sends, into the key decoder of the window: the first
// byte chooses UTF-8 or a single-byte character set, then each byte is fed
// or (one time in eight) the wait for the rest of a sequence runs out.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/model/key_decoder.h"

namespace {

// Some keys of an xterm, as the terminal database gives them.
std::vector<platform::KeySequence> xtermKeys() {
  std::vector<platform::KeySequence> keys = {
      {"\x1b[A", 1},     {"\x1b[B", 2},     {"\x1b[C", 3},  {"\x1b[D", 4},  {"\x1bOP", 5},
      {"\x1bOQ", 6},     {"\x1b[2~", 7},    {"\x1b[3~", 8}, {"\x1b[5~", 9}, {"\x1b[6~", 10},
      {"\x1b[1;5A", 11}, {"\x1b[1;3B", 12}, {"\x1b[Z", 13}, {"\x7f", 14},
  };
  platform::addHomeAndEndAliases(keys, 20, 21);
  return keys;
}

platform::UpperHalf latin1() {
  platform::UpperHalf half{};
  for (std::size_t i = 32; i < half.size(); ++i) half[i] = static_cast<char32_t>(128 + i);
  return half;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  platform::KeyDecoder decoder = input.ConsumeBool() ? platform::KeyDecoder(xtermKeys())
                                                     : platform::KeyDecoder(xtermKeys(), latin1());
  std::string fed, out;
  auto takeAll = [&] {
    while (const std::optional<platform::KeyEvent> e = decoder.take()) {
      out += e->bytes;
      if (e->kind == platform::KeyEvent::Kind::Character && e->character > 0x10FFFF) std::abort();
    }
  };
  while (input.remaining_bytes() > 0) {
    if (input.ConsumeIntegralInRange<int>(0, 7) == 0) {
      decoder.waitRanOut();
    } else {
      const auto byte = input.ConsumeIntegral<std::uint8_t>();
      fed.push_back(static_cast<char>(byte));
      decoder.feed(byte);
    }
    takeAll();
  }
  decoder.waitRanOut();
  decoder.waitRanOut();
  takeAll();
  // Every byte comes out once, in order; only a mouse report still waits
  // for its end.
  if (fed.compare(0, out.size(), out) != 0) std::abort();
  if (out.size() < fed.size() && fed.find("\x1b[", out.size()) == std::string::npos) std::abort();
  return 0;
}
