#include "ShapeControl.h"

#include <QPainter>

namespace kv::ui {

ShapeControl::ShapeControl(ControlHost& host, const QRect& bounds) : Control(host, bounds) {}

void ShapeControl::SetBrushColor(const QColor& color) {
  if (color == brush_) return;
  brush_ = color;
  Invalidate();
}

void ShapeControl::SetPenColor(const QColor& color) {
  if (color == pen_) return;
  pen_ = color;
  Invalidate();
}

void ShapeControl::Paint(QPainter& painter) const {
  const QRect r = Bounds();
  if (r.isEmpty()) return;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination);
  // Fill and outline touch disjoint pixels: each beneath pixel is mixed exactly once.
  painter.fillRect(r.adjusted(1, 1, -1, -1), brush_);
  const QColor pen = pen_;
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), pen);
  if (r.height() > 1) painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), pen);
  if (r.height() > 2) {
    painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), pen);
    if (r.width() > 1) painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), pen);
  }
  painter.restore();
}

}  // namespace kv::ui
