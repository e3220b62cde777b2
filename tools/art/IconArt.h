#pragma once
// The program's icon: a gold question mark on a blue disc ringed in gold.
#include <QImage>
#include <array>

namespace kv::art {

class IconArt {
 public:
  static constexpr std::array<int, 5> kAppSizes{256, 128, 48, 24, 16};
  static constexpr int kWindowSize = 32;

  // Square, with transparency around the disc.
  QImage App(int size) const;
  // 32 x 32 without transparency: the disc on a square of the window's blue.
  QImage Window() const;

 private:
  void PaintBadge(QImage& image) const;
};

}  // namespace kv::art
