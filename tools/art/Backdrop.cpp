#include "Backdrop.h"

#include <QPainter>
#include <QRadialGradient>

#include "Palette.h"

namespace kv::art {

namespace {
QRadialGradient FieldGradient(QPointF centre, qreal radius) {
  QRadialGradient field(centre, radius);
  field.setColorAt(0.0, palette::kFieldLit);
  field.setColorAt(0.5, palette::kFieldMid);
  field.setColorAt(1.0, palette::kFieldEdge);
  return field;
}
}  // namespace

void Backdrop::PaintField(QPainter& painter, QPoint windowTopLeft, QSize size) const {
  painter.save();
  painter.translate(-windowTopLeft);
  painter.fillRect(QRect(windowTopLeft, size), FieldGradient(kLightCentre, kLightRadius));
  painter.restore();
}

void Backdrop::PaintPanelField(QPainter& painter, QSize size) const {
  const QPointF centre(size.width() * 0.5, size.height() * 0.35);
  painter.fillRect(QRect(QPoint(0, 0), size), FieldGradient(centre, size.width() * 0.75));
}

}  // namespace kv::art
