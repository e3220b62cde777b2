#include "SceneArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "ButtonArt.h"
#include "Palette.h"
#include "Shapes.h"

namespace kv::art {

namespace {

namespace pal = palette;

// The top bar: black under the menu buttons, light grey-blue under the drag strip.
constexpr int kBarTop = 6;
constexpr int kBarBottom = 24;  // first row below the bar
constexpr int kMenuLeft = 6;
constexpr int kMenuRight = 326;
constexpr int kDragLeft = 328;
constexpr int kDragRight = 649;
constexpr int kMarksRight = 694;

// The question panel: a long hexagon, its tips joined to the window's sides by thin lines.
constexpr QRectF kQuestionPanel{26, 329, 648, 102};
constexpr qreal kQuestionSlant = 42;

// The answer rows, by the middle row of their bars; the lines run beside and between the bars.
constexpr std::array<int, 2> kAnswerRowMiddles{439 + ButtonArt::kAnswerMidRow, 483 + ButtonArt::kAnswerMidRow};
constexpr std::array<std::pair<int, int>, 3> kAnswerLineSpans{{{2, 59}, {342, 356}, {639, 698}}};

// The logo's place in the window and on the panels.
constexpr QPointF kLogoBaseline{150, 98};
constexpr qreal kLogoSize = 72;
constexpr QPointF kPanelLogoBaseline{12, 44};
constexpr qreal kPanelLogoSize = 40;

const QString kTitle = QStringLiteral("Квизарий");
const QString kVersion = QStringLiteral("2.1");

// Points of the fifteen questions, as the ladder writes them.
const std::array<QString, 15> kLadderPoints = {
    "500",     "1,000",   "2,000",   "3,000",   "5,000",   "10,000",    "15,000",    "25,000",
    "50,000",  "100,000", "200,000", "400,000", "800,000", "1,500,000", "3,000,000",
};

// The logo: the title in gold script and the version beside it; returns the right end.
qreal PaintTitle(QPainter& painter, QPointF baseline, qreal size) {
  const QFont script = ScriptFace(size);
  DrawGoldLettering(painter, kTitle, script, baseline, size / 40.0);
  const qreal titleRight = baseline.x() + TextWidth(script, kTitle);
  const QFont version = SerifBoldItalic(size * 0.42);
  const QPointF versionAt(titleRight + size * 0.12, baseline.y() - size * 0.36);
  DrawGoldLettering(painter, kVersion, version, versionAt, 0);
  return versionAt.x() + TextWidth(version, kVersion);
}

// A thin gold rule with a diamond in the middle.
void PaintFlourish(QPainter& painter, qreal left, qreal right, qreal y) {
  QLinearGradient line(left, 0, right, 0);
  line.setColorAt(0, QColor(242, 196, 58, 0));
  line.setColorAt(0.5, pal::kGold);
  line.setColorAt(1, QColor(242, 196, 58, 0));
  painter.fillRect(QRectF(left, y, right - left, 1.2), line);
  const qreal mid = (left + right) / 2;
  QPainterPath diamond;
  diamond.moveTo(mid, y - 4);
  diamond.lineTo(mid + 6, y + 0.6);
  diamond.lineTo(mid, y + 5.2);
  diamond.lineTo(mid - 6, y + 0.6);
  diamond.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(GoldGradient(y - 4, y + 5));
  painter.drawPath(diamond);
}

// Faint rings round the middle of the stage, fading out before they reach the buttons.
constexpr QPointF kRingCentre{330, 215};
constexpr qreal kRingReach = 205;

void PaintStageRings(QPainter& painter) {
  QRadialGradient fade(kRingCentre, kRingReach);
  fade.setColorAt(0.0, QColor(150, 185, 255, 0));
  fade.setColorAt(0.35, QColor(150, 185, 255, 38));
  fade.setColorAt(1.0, QColor(150, 185, 255, 0));
  painter.setPen(QPen(QBrush(fade), 1.2));
  painter.setBrush(Qt::NoBrush);
  for (qreal r = 40; r < kRingReach; r += 21) painter.drawEllipse(kRingCentre, r * 1.25, r);
}

}  // namespace

QImage SceneArt::Canvas(QSize size) const {
  QImage image(size * scale_, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale_);
  return image;
}

QImage SceneArt::Background() const {
  QImage image = Canvas(Backdrop::kWindowSize);
  {
    QPainter painter(&image);
    backdrop_.PaintField(painter, QPoint(0, 0), Backdrop::kWindowSize);
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft light behind the logo.
    QRadialGradient halo(QPointF(330, 78), 210);
    halo.setColorAt(0, QColor(120, 160, 255, 50));
    halo.setColorAt(0.6, QColor(120, 160, 255, 14));
    halo.setColorAt(1, QColor(120, 160, 255, 0));
    painter.fillRect(image.rect(), halo);
    PaintStageRings(painter);
    // The thin light border.
    painter.setPen(QPen(pal::kOutline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(1.5, 1.5, Backdrop::kWindowSize.width() - 3, Backdrop::kWindowSize.height() - 3));
  }
  PaintTopBar(image);
  PaintLogo(image);
  PaintQuestionPanel(image);
  PaintAnswerRowLines(image);
  return image;
}

void SceneArt::PaintTopBar(QImage& image) const {
  QPainter painter(&image);
  painter.fillRect(QRect(kMenuLeft - 1, kBarTop - 1, kMarksRight - kMenuLeft + 3, kBarBottom - kBarTop + 2),
                   pal::kOutlineDim);
  painter.fillRect(QRect(kMenuLeft, kBarTop, kDragLeft - kMenuLeft, kBarBottom - kBarTop), pal::kBlack);
  QLinearGradient strip(0, kBarTop, 0, kBarBottom);
  strip.setColorAt(0, QColor(196, 208, 232));
  strip.setColorAt(1, QColor(150, 166, 204));
  painter.fillRect(QRect(kDragLeft, kBarTop, kDragRight - kDragLeft + 1, kBarBottom - kBarTop), strip);
  painter.fillRect(QRect(kDragRight + 1, kBarTop, kMarksRight - kDragRight, kBarBottom - kBarTop), pal::kBlack);
  // A grip in the middle of the drag strip.
  const int gripCentre = (kDragLeft + kDragRight) / 2;
  for (int i = -3; i <= 3; ++i) {
    const int x = gripCentre + i * 5;
    painter.fillRect(QRect(x, 11, 2, 2), QColor(98, 114, 156));
    painter.fillRect(QRect(x, 17, 2, 2), QColor(98, 114, 156));
    painter.fillRect(QRect(x + 1, 12, 1, 1), QColor(236, 242, 255));
    painter.fillRect(QRect(x + 1, 18, 1, 1), QColor(236, 242, 255));
  }
}

void SceneArt::PaintLogo(QImage& image) const {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal right = PaintTitle(painter, kLogoBaseline, kLogoSize);
  PaintFlourish(painter, kLogoBaseline.x() + 10, right, kLogoBaseline.y() + 20);
}

void SceneArt::PaintQuestionPanel(QImage& image) const {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath panel = ElongatedHexagon(kQuestionPanel, kQuestionSlant);
  const qreal mid = kQuestionPanel.center().y();
  // Thin lines from the tips to the window's sides.
  painter.setPen(QPen(pal::kOutline, 1.0));
  painter.drawLine(QPointF(2, mid), QPointF(kQuestionPanel.left(), mid));
  painter.drawLine(QPointF(kQuestionPanel.right(), mid), QPointF(Backdrop::kWindowSize.width() - 2, mid));
  // A blue glow around, a black body, a light outline.
  painter.setBrush(Qt::NoBrush);
  for (int i = 4; i >= 1; --i) {
    painter.setPen(QPen(QColor(90, 140, 255, 16 * (5 - i)), 2.0 * i + 2));
    painter.drawPath(panel);
  }
  painter.setPen(QPen(pal::kOutline, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(pal::kBlack);
  painter.drawPath(panel);
  painter.setPen(QPen(QColor(70, 90, 140), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(ElongatedHexagon(kQuestionPanel.adjusted(5, 4, -5, -4), kQuestionSlant - 3));
}

void SceneArt::PaintAnswerRowLines(QImage& image) const {
  QPainter painter(&image);
  for (int y : kAnswerRowMiddles) {
    for (auto [left, right] : kAnswerLineSpans) {
      painter.fillRect(QRect(left, y, right - left, 1), pal::kOutline);
    }
  }
}

QImage SceneArt::PrizeLadder() const {
  QImage image = Canvas(kLadderSize);
  QPainter painter(&image);
  // Dark blue, low in red and green, so that the marker's mix turns it yellow.
  QLinearGradient field(0, 0, 0, kLadderSize.height());
  field.setColorAt(0, QColor(10, 22, 72));
  field.setColorAt(0.5, QColor(8, 18, 60));
  field.setColorAt(1, QColor(10, 22, 72));
  painter.fillRect(image.rect(), field);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(pal::kOutline, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(0.5, 0.5, kLadderSize.width() - 1, kLadderSize.height() - 1), 4, 4);

  // Thin rules above the guaranteed rows 5 and 10, in the gap between two marker places.
  for (int question : {5, 10}) {
    const int gap = kMarkerFirstTop - kMarkerStep * (question - 1) - 1;
    QLinearGradient rule(10, 0, kLadderSize.width() - 10, 0);
    rule.setColorAt(0, QColor(70, 96, 170, 0));
    rule.setColorAt(0.5, QColor(90, 120, 200));
    rule.setColorAt(1, QColor(70, 96, 170, 0));
    painter.fillRect(QRectF(10, gap, kLadderSize.width() - 20, 1), rule);
  }

  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont font = ArialBold(13);
  painter.setFont(font);
  constexpr int kNumberRight = 34;
  constexpr int kDashLeft = 40;
  constexpr int kPointsLeft = 54;
  for (int question = 1; question <= kLadderRows; ++question) {
    const int top = kMarkerFirstTop - kMarkerStep * (question - 1);
    const QRectF row(0, top, kLadderSize.width(), kMarkerHeight);
    const bool guaranteed = question % 5 == 0;
    painter.setPen(guaranteed ? pal::kWhite : pal::kGold);
    painter.drawText(QRectF(0, row.top(), kNumberRight, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(question));
    painter.drawText(QRectF(kDashLeft, row.top(), 10, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("-"));
    painter.drawText(QRectF(kPointsLeft, row.top(), kLadderSize.width() - kPointsLeft, row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, kLadderPoints[question - 1]);
  }
  return image;
}

QImage SceneArt::PanelBackground() const {
  QImage image = Canvas(kPanelSize);
  QPainter painter(&image);
  backdrop_.PaintPanelField(painter, kPanelSize);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(pal::kOutline, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(2.5, 2.5, kPanelSize.width() - 5, kPanelSize.height() - 5));
  const qreal right = PaintTitle(painter, kPanelLogoBaseline, kPanelLogoSize);
  PaintFlourish(painter, kPanelLogoBaseline.x(), right + 30, kPanelLogoBaseline.y() + 12);
  // The close cross at the top right.
  const QRectF cross(kPanelSize.width() - 22, 9, 11, 11);
  painter.setPen(QPen(pal::kOutline, 2.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(cross.topLeft(), cross.bottomRight());
  painter.drawLine(cross.topRight(), cross.bottomLeft());
  return image;
}

}  // namespace kv::art
