#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

// How decoded pixels are laid out in memory.
enum class PixelLayout {
  Rgb24,  // 3 bytes a pixel: red, green, blue
  Rgb32,  // 32-bit words 0xffRRGGBB in the machine's byte order (Qt's RGB32)
};

// Where the decoder writes a picture it has begun to decode. Lets a caller decode straight into
// its own buffer (a QImage) instead of copying from an RgbImage.
class PixelTarget {
 public:
  virtual ~PixelTarget() = default;
  // Called once the size is known, before any pixel is written. Returns the first row and sets
  // the distance in bytes between rows (at least width times the pixel size). If the decode
  // then fails, the buffer holds a partial picture and should be dropped.
  virtual std::uint8_t* Allocate(int width, int height, std::size_t& stride) = 0;
};

}  // namespace kv
