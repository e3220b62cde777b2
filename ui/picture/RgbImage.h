#pragma once
#include <cstdint>
#include <vector>

namespace kv {

// A decoded picture: 3 bytes a pixel (red, green, blue), rows packed top to bottom.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

}  // namespace kv
