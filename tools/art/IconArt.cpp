#include "IconArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "Palette.h"
#include "Shapes.h"

namespace kv::art {

void IconArt::PaintBadge(QImage& image) const {
  // The design follows the icon's nominal size; a 2x image only has more pixels for it.
  const qreal s = image.deviceIndependentSize().width();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal ring = qMax(1.0, s / 14.0);
  const QRectF disc(ring / 2 + s * 0.02, ring / 2 + s * 0.02, s * 0.96 - ring, s * 0.96 - ring);
  QRadialGradient blue(QPointF(s * 0.5, s * 0.35), s * 0.6);
  blue.setColorAt(0, palette::kFieldLit.lighter(130));
  blue.setColorAt(0.6, palette::kFieldMid);
  blue.setColorAt(1, palette::kFieldEdge);
  painter.setBrush(blue);
  painter.setPen(QPen(QBrush(GoldGradient(0, s)), ring));
  painter.drawEllipse(disc);

  QFont font = SerifBoldItalic(s * 0.72);
  if (s < 32) font = ArialBold(s * 0.8);
  QPainterPath mark;
  mark.addText(0, 0, font, QStringLiteral("?"));
  const QRectF box = mark.boundingRect();
  mark.translate(s / 2 - box.center().x(), s / 2 - box.center().y());
  painter.setPen(s >= 48 ? QPen(palette::kGoldEdge, s / 80.0) : Qt::NoPen);
  painter.setBrush(s >= 48 ? QBrush(GoldGradient(mark.boundingRect().top(), mark.boundingRect().bottom()))
                           : QBrush(palette::kGoldLight));
  painter.drawPath(mark);
}

QImage IconArt::App(int size, int scale) const {
  QImage image(size * scale, size * scale, QImage::Format_ARGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  PaintBadge(image);
  return image;
}

QImage IconArt::Window(int scale) const {
  QImage image(kWindowSize * scale, kWindowSize * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(palette::kFieldEdge);
  PaintBadge(image);
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace kv::art
