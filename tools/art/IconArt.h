#pragma once
// The program's icon: a gold question mark on a blue disc ringed in gold.
#include <QImage>
#include <array>

namespace kv::art {

class IconArt {
 public:
  static constexpr std::array<int, 5> kAppSizes{256, 128, 48, 24, 16};
  static constexpr int kWindowSize = 32;

  static constexpr int kHighDensity = 2;

  // Square, with transparency around the disc; `scale` 2 draws the same design at twice the pixels.
  QImage App(int size, int scale = 1) const;
  // 32 x 32 without transparency: the disc on a square of the window's blue.
  QImage Window(int scale = 1) const;

 private:
  void PaintBadge(QImage& image) const;
};

}  // namespace kv::art
