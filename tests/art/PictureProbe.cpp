#include "PictureProbe.h"

#include <algorithm>
#include <stdexcept>

namespace kv::test {

Colour PictureProbe::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) throw std::out_of_range("pixel outside the picture");
  const auto* pixel = &image_.rgb[(static_cast<size_t>(y) * image_.width + x) * 3];
  return {pixel[0], pixel[1], pixel[2]};
}

MeanColour PictureProbe::Mean(Box box) const {
  MeanColour sum;
  int n = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const Colour c = At(x, y);
      sum.r += c.r;
      sum.g += c.g;
      sum.b += c.b;
      ++n;
    }
  }
  if (n == 0) throw std::invalid_argument("empty box");
  return {sum.r / n, sum.g / n, sum.b / n};
}

int PictureProbe::MinLuma(Box box) const {
  int least = 255;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) least = std::min(least, At(x, y).Luma());
  return least;
}

int PictureProbe::MaxLuma(Box box) const {
  int most = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) most = std::max(most, At(x, y).Luma());
  return most;
}

int PictureProbe::Count(Box box, const std::function<bool(Colour)>& test) const {
  int n = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) n += test(At(x, y)) ? 1 : 0;
  return n;
}

}  // namespace kv::test
