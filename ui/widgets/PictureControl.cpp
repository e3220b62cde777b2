#include "PictureControl.h"

#include <QPainter>
#include <cstring>

#include "JpegDecoder.h"

namespace kv::ui {
namespace {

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

void PictureControl::LoadFromFile(const std::string& path) { SetPicture(kv::LoadJpegFile(path)); }

void PictureControl::SetJpegBytes(const void* data, std::size_t size) { SetPicture(kv::DecodeJpeg(data, size)); }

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

void PictureControl::Paint(QPainter& painter) const {
  if (picture_.isNull()) return;
  if (stretch_)
    painter.drawImage(Bounds(), picture_);
  else
    painter.drawImage(Bounds().topLeft(), picture_);
}

}  // namespace kv::ui
