// Feeds arbitrary bytes to the picture decoder: it must refuse them with an error, never crash,
// hang or exhaust memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <memory>
#include <vector>

#include "JpegDecoder.h"
#include "PictureError.h"

namespace {

// The system's libjpeg carries no coverage counters, so the fuzzer would see every input alike.
// Each outcome (which error, what size came out) takes its own branch here instead, which lets
// the fuzzer keep inputs that reach new places inside the library.
constexpr unsigned kBuckets = 64;
volatile unsigned sink;

template <unsigned N>
void Mark(unsigned bucket) {
  if constexpr (N > 0) {
    if (bucket == N) {
      sink = N;
      return;
    }
    Mark<N - 1>(bucket);
  }
}

unsigned Bucket(std::string_view text) {
  unsigned h = 2166136261u;
  for (char c : text) {
    if (c >= '0' && c <= '9') continue;  // "starts with 0x6e 0x6f" and the like: one outcome
    h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return h % kBuckets;
}

// The controls' path: 32-bit pixels into a buffer with padded rows.
class PaddedTarget : public kv::PixelTarget {
 public:
  std::uint8_t* Allocate(int width, int height, std::size_t& stride) override {
    stride = static_cast<std::size_t>(width) * 4 + 12;
    buffer.assign(stride * static_cast<std::size_t>(height), 0);
    return buffer.data();
  }
  std::vector<std::uint8_t> buffer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const kv::RgbImage image = kv::DecodeJpeg(data, size);
    // A wrong buffer size would let the controls read past the end.
    if (image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) __builtin_trap();
    Mark<kBuckets>(static_cast<unsigned>(image.width % 8 + 8 * (image.height % 8)));
  } catch (const kv::PictureError& e) {
    Mark<kBuckets>(Bucket(e.what()));
    return 0;
  }
  PaddedTarget target;
  // These bytes decoded once already: the 32-bit path must take them too (a throw here aborts).
  kv::DecodeJpeg(data, size, kv::PixelLayout::Rgb32, target);
  return 0;
}
