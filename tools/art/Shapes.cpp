#include "Shapes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>

#include "Palette.h"

namespace kv::art {

QPainterPath ElongatedHexagon(const QRectF& bounds, qreal slant) {
  const qreal mid = bounds.center().y();
  QPainterPath path;
  path.moveTo(bounds.left(), mid);
  path.lineTo(bounds.left() + slant, bounds.top());
  path.lineTo(bounds.right() - slant, bounds.top());
  path.lineTo(bounds.right(), mid);
  path.lineTo(bounds.right() - slant, bounds.bottom());
  path.lineTo(bounds.left() + slant, bounds.bottom());
  path.closeSubpath();
  return path;
}

namespace {
QFont Face(const QString& family, qreal pixelSize, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(qRound(pixelSize));
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}
}  // namespace

QFont ArialBold(qreal pixelSize) { return Face("Arial", pixelSize, true, false); }
QFont SerifBoldItalic(qreal pixelSize) { return Face("Times New Roman", pixelSize, true, true); }
QFont ScriptFace(qreal pixelSize) { return Face("Z003", pixelSize, false, false); }

QLinearGradient GoldGradient(qreal top, qreal bottom) {
  QLinearGradient gold(0, top, 0, bottom);
  gold.setColorAt(0.0, palette::kGoldLight);
  gold.setColorAt(0.45, palette::kGold);
  gold.setColorAt(0.55, palette::kGoldDeep);
  gold.setColorAt(1.0, palette::kGold);
  return gold;
}

void DrawGoldLettering(QPainter& painter, const QString& text, const QFont& font, QPointF baseline,
                       qreal weight) {
  QPainterPath letters;
  letters.addText(baseline, font, text);
  const QRectF box = letters.boundingRect();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Shadow first, so the gold stands off the blue.
  QPainterPathStroker stroker;
  stroker.setWidth(weight + 3.0);
  stroker.setJoinStyle(Qt::RoundJoin);
  const QPainterPath shadow = stroker.createStroke(letters).united(letters);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 20, 150));
  painter.drawPath(shadow.translated(2.0, 2.5));
  // Dark rim, then the gold body thickened by `weight`.
  painter.setBrush(palette::kGoldEdge);
  painter.drawPath(shadow);
  const QLinearGradient gold = GoldGradient(box.top(), box.bottom());
  if (weight > 0) {
    painter.setPen(QPen(QBrush(gold), weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  painter.setBrush(gold);
  painter.drawPath(letters);
  painter.restore();
}

qreal TextWidth(const QFont& font, const QString& text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

qreal FittingPixelSize(QFont font, const QString& text, qreal width, qreal maxSize) {
  qreal size = maxSize;
  while (size > 6) {
    font.setPixelSize(qRound(size));
    if (TextWidth(font, text) <= width) break;
    size -= 1;
  }
  return size;
}

}  // namespace kv::art
