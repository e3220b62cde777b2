#pragma once
// Looks at areas of a decoded picture: their mean colour, their lightness, what lies in them.
#include <functional>

#include "RgbImage.h"

namespace kv::test {

// Left and top inside, right and bottom outside.
struct Box {
  int left, top, right, bottom;
};

struct Colour {
  int r = 0, g = 0, b = 0;
  int Luma() const { return (299 * r + 587 * g + 114 * b) / 1000; }
};

struct MeanColour {
  double r = 0, g = 0, b = 0;
  double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

class PictureProbe {
 public:
  explicit PictureProbe(RgbImage image) : image_(std::move(image)) {}

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Colour At(int x, int y) const;
  MeanColour Mean(Box box) const;
  MeanColour Mean() const { return Mean({0, 0, width(), height()}); }
  int MinLuma(Box box) const;
  int MaxLuma(Box box) const;
  int Count(Box box, const std::function<bool(Colour)>& test) const;

 private:
  RgbImage image_;
};

}  // namespace kv::test
