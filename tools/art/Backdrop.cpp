#include "Backdrop.h"

#include <QPainter>
#include <QLinearGradient>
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
  const QRect area(windowTopLeft, size);
  painter.fillRect(area, FieldGradient(kLightCentre, kLightRadius));
  const QRect deck = area.intersected(QRect(0, kDeckTop, kWindowSize.width(), kDeckBottom - kDeckTop));
  if (!deck.isEmpty()) {
    QLinearGradient shade(0, kDeckTop, 0, kDeckBottom);
    shade.setColorAt(0.0, QColor(10, 24, 72));
    shade.setColorAt(0.5, QColor(4, 10, 38));
    shade.setColorAt(1.0, QColor(10, 24, 72));
    painter.fillRect(deck, shade);
    painter.fillRect(deck.intersected(QRect(0, kDeckTop, kWindowSize.width(), 1)), QColor(64, 88, 150));
    painter.fillRect(deck.intersected(QRect(0, kDeckBottom - 1, kWindowSize.width(), 1)), QColor(64, 88, 150));
  }
  painter.restore();
}

void Backdrop::PaintPanelField(QPainter& painter, QSize size) const {
  const QPointF centre(size.width() * 0.5, size.height() * 0.35);
  painter.fillRect(QRect(QPoint(0, 0), size), FieldGradient(centre, size.width() * 0.75));
}

}  // namespace kv::art
