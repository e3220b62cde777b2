#include "PictureControl.h"

#include <QPainter>
#include <cstring>
#include <new>

#include "JpegDecoder.h"

namespace kv::ui {
namespace {

// Decodes straight into the QImage the control will draw: RGB32 is the backing store's own
// format, so painting is a plain copy and nothing is converted on the way.
class QImageTarget : public kv::PixelTarget {
 public:
  std::uint8_t* Allocate(int width, int height, std::size_t& stride) override {
    image = QImage(width, height, QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    stride = static_cast<std::size_t>(image.bytesPerLine());
    return image.bits();
  }
  QImage image;
};

QImage ToQImage(const kv::RgbImage& picture) {
  QImage image(picture.width, picture.height, QImage::Format_RGB888);
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(image.scanLine(y), picture.rgb.data() + stride * y, stride);
  // The backing store is 32-bit: converting once here keeps every later paint a plain copy.
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

PictureControl::PictureControl(ControlHost& host, const QRect& bounds) : Control(host, bounds) {}

void PictureControl::LoadFromFile(const std::string& path) {
  QImageTarget target;
  kv::LoadJpegFile(path, kv::PixelLayout::Rgb32, target);
  SetPicture(target.image);
}

void PictureControl::SetJpegBytes(const void* data, std::size_t size) {
  QImageTarget target;
  kv::DecodeJpeg(data, size, kv::PixelLayout::Rgb32, target);
  SetPicture(target.image);
}

void PictureControl::SetPicture(const kv::RgbImage& picture) { SetPicture(ToQImage(picture)); }

void PictureControl::SetPicture(const QImage& picture) {
  picture_ = picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_RGB32) : picture;
  Invalidate();
}

void PictureControl::ClearPicture() {
  picture_ = QImage();
  Invalidate();
}

void PictureControl::SetStretch(bool stretch) {
  if (stretch == stretch_) return;
  stretch_ = stretch;
  Invalidate();
}

bool PictureControl::Opaque() const {
  if (picture_.isNull()) return false;
  return stretch_ || (picture_.width() >= Bounds().width() && picture_.height() >= Bounds().height());
}

void PictureControl::Paint(QPainter& painter) const {
  if (picture_.isNull()) return;
  if (stretch_)
    painter.drawImage(Bounds(), picture_);
  else
    painter.drawImage(Bounds().topLeft(), picture_);
}

}  // namespace kv::ui
