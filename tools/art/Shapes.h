#pragma once
// Shapes, fonts and gold lettering shared by all pictures.
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace kv::art {

// A long bar with pointed ends: the tips sit on the vertical middle, `slant` pixels in from the sides.
QPainterPath ElongatedHexagon(const QRectF& bounds, qreal slant);

// Faces by family name; fontconfig maps Arial to Liberation Sans and Times New Roman to Liberation Serif.
QFont ArialBold(qreal pixelSize);
QFont SerifBoldItalic(qreal pixelSize);
QFont ScriptFace(qreal pixelSize);

// A vertical gold gradient across [top, bottom].
QLinearGradient GoldGradient(qreal top, qreal bottom);

// Text as an outlined, gold-filled path with a soft drop shadow; `baseline` is the left end of the base line.
// `weight` thickens thin faces by stroking the letters with the fill too.
void DrawGoldLettering(QPainter& painter, const QString& text, const QFont& font, QPointF baseline,
                       qreal weight);

// The width of `text` in `font`, in pixels.
qreal TextWidth(const QFont& font, const QString& text);

// The largest pixel size, not above `maxSize`, at which `text` fits in `width`.
qreal FittingPixelSize(QFont font, const QString& text, qreal width, qreal maxSize);

}  // namespace kv::art
