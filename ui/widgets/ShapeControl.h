#pragma once
#include <QColor>

#include "Control.h"

namespace kv::ui {

// A rectangle with a one-pixel outline and a solid fill, both mixed with what lies beneath as
// "pen AND NOT screen": each channel = drawing colour AND NOT (pixel beneath). So the black
// outline stays black and the fill inverts the picture under it within the brush colour.
class ShapeControl : public Control {
 public:
  ShapeControl(ControlHost& host, const QRect& bounds);

  QColor BrushColor() const { return brush_; }
  void SetBrushColor(const QColor& color);
  QColor PenColor() const { return pen_; }
  void SetPenColor(const QColor& color);

  void Paint(QPainter& painter) const override;

 private:
  QColor brush_ = Qt::white;
  QColor pen_ = Qt::black;
};

}  // namespace kv::ui
