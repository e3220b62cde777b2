#pragma once
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <string>

#include "Control.h"
#include "RgbImage.h"

namespace kv::ui {

// A picture, never transparent: drawn at its own size from the top-left corner and clipped to
// the control, or stretched to the control. Without a picture it paints nothing.
// Setting a picture schedules a repaint of the control; it does not paint.
class PictureControl : public Control {
 public:
  PictureControl(ControlHost& host, const QRect& bounds);

  // Reads and decodes the file anew on every call (no cache). Throws kv::IoError
  // "<full path>: <reason>" and then keeps the picture it had.
  void LoadFromFile(const std::string& path);
  // A picture stored with the window; throws kv::PictureError and keeps the old one.
  void SetJpegBytes(const void* data, std::size_t size);
  void SetJpegBytes(const QByteArray& bytes) { SetJpegBytes(bytes.constData(), static_cast<std::size_t>(bytes.size())); }
  void SetPicture(const kv::RgbImage& picture);
  void SetPicture(const QImage& picture);
  void ClearPicture();
  const QImage& Picture() const { return picture_; }

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);

  void Paint(QPainter& painter) const override;
  bool Opaque() const override;

 private:
  QImage picture_;
  bool stretch_ = false;
};

}  // namespace kv::ui
