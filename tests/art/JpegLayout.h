#pragma once
// How a JPEG file is built, read from its headers with libjpeg: what the stored pictures promise.
#include <string_view>

namespace kv::test {

struct JpegLayout {
  int width = 0, height = 0;
  int components = 0;
  bool fullResolution = false;  // every component sampled 1 x 1
  bool progressive = false;
};

// Throws std::runtime_error with libjpeg's message for bytes that are no JPEG.
JpegLayout ReadJpegLayout(std::string_view bytes);

}  // namespace kv::test
