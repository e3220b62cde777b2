#include "PreviewComposer.h"

#include <QPainter>
#include <stdexcept>

#include "Shapes.h"

namespace kv::art {

namespace {

constexpr int kMarkerLeft = 552;
constexpr int kMarkerFirstTop = 301;
constexpr int kMarkerWidth = 132;
constexpr int kMarkerHeight = 18;
constexpr int kMarkerStep = 19;
const QColor kHeaderYellow(254, 234, 0);

void Place(QPainter& painter, const QImage& picture, QRect control, bool stretch) {
  painter.save();
  painter.setClipRect(control);
  if (stretch) {
    painter.drawImage(control, picture);
  } else {
    painter.drawImage(control.topLeft(), picture);
  }
  painter.restore();
}

void Texts(QPainter& painter, const QString& header, const QString& question, const QString (&answers)[4],
           int pressed) {
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont headerFont = SerifBoldItalic(32);
  painter.setFont(headerFont);
  painter.setPen(kHeaderYellow);
  painter.drawText(QRect(152, 240, 377, 81), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, header);
  painter.setFont(ArialBold(20));
  painter.setPen(Qt::white);
  painter.drawText(QRect(72, 340, 553, 85), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, question);
  painter.setFont(ArialBold(19));
  const QPoint captions[4] = {{125, 450}, {420, 450}, {125, 492}, {420, 492}};
  for (int k = 0; k < 4; ++k) {
    const int push = k == pressed ? 1 : 0;
    painter.drawText(QRect(captions[k] + QPoint(push, push), QSize(201, 25)), Qt::AlignLeft | Qt::AlignTop,
                     answers[k]);
  }
}

}  // namespace

const QImage& PreviewComposer::Picture(const std::string& name) const {
  const auto found = pictures_.find(name);
  if (found == pictures_.end()) throw std::runtime_error(name + ": no such picture");
  return found->second;
}

void PreviewComposer::MixMarker(QImage& screen, int left, int top) {
  for (int y = top; y < top + kMarkerHeight; ++y) {
    for (int x = left; x < left + kMarkerWidth; ++x) {
      const bool outline = y == top || y == top + kMarkerHeight - 1 || x == left || x == left + kMarkerWidth - 1;
      const QRgb under = screen.pixel(x, y);
      screen.setPixel(x, y, outline ? qRgb(0, 0, 0) : qRgb(254 & ~qRed(under), 234 & ~qGreen(under), 0));
    }
  }
}

QImage PreviewComposer::StartWindow() const {
  QImage screen(700, 550, QImage::Format_RGB32);
  QPainter painter(&screen);
  painter.drawImage(0, 0, Picture("Background"));
  Place(painter, Picture("Start"), {6, 6, 50, 18}, false);
  Place(painter, Picture("Rules"), {55, 6, 84, 18}, false);
  Place(painter, Picture("Credits"), {139, 6, 71, 18}, false);
  Place(painter, Picture("Contact"), {209, 6, 117, 18}, false);
  Place(painter, Picture("Minimise"), {653, 6, 19, 18}, true);
  Place(painter, Picture("Close"), {675, 6, 19, 18}, true);
  Place(painter, Picture("TakePoints"), {30, 70, 82, 50}, false);
  Place(painter, Picture("Fifty"), {31, 127, 82, 51}, false);
  Place(painter, Picture("Phone"), {30, 179, 82, 51}, false);
  Place(painter, Picture("People"), {31, 230, 82, 51}, false);
  Place(painter, Picture("AnswerA"), {59, 439, 283, 43}, false);
  Place(painter, Picture("AnswerB"), {356, 439, 283, 43}, false);
  Place(painter, Picture("AnswerC"), {59, 483, 283, 43}, false);
  Place(painter, Picture("AnswerD"), {356, 483, 283, 43}, false);
  Place(painter, Picture("SoundSwitch"), {648, 508, 45, 36}, false);
  Place(painter, Picture("PrizeLadder"), {542, 26, 152, 300}, true);
  const QString none[4];
  Texts(painter, QStringLiteral(" Для  начала  игры  нажми \"Старт\""), QString(), none, -1);
  painter.end();
  MixMarker(screen, kMarkerLeft, kMarkerFirstTop);
  return screen;
}

QImage PreviewComposer::PlayingWindow() const {
  QImage screen(700, 550, QImage::Format_RGB32);
  QPainter painter(&screen);
  painter.drawImage(0, 0, Picture("Background"));
  Place(painter, Picture("start2.jpg"), {6, 6, 50, 18}, false);
  Place(painter, Picture("about3.jpg"), {55, 6, 84, 18}, false);
  Place(painter, Picture("auhtors.jpg"), {139, 6, 71, 18}, false);
  Place(painter, Picture("edit2.jpg"), {209, 6, 117, 18}, false);
  Place(painter, Picture("min2.jpg"), {653, 6, 19, 18}, true);
  Place(painter, Picture("close3.jpg"), {675, 6, 19, 18}, true);
  Place(painter, Picture("exit2.jpg"), {30, 70, 82, 50}, false);
  Place(painter, Picture("fifty4.jpg"), {31, 127, 82, 51}, false);
  Place(painter, Picture("tel2.jpg"), {30, 179, 82, 51}, false);
  Place(painter, Picture("piple3.jpg"), {31, 230, 82, 51}, false);
  Place(painter, Picture("vara1.jpg"), {59, 439, 283, 43}, false);
  Place(painter, Picture("vara3.jpg"), {356, 439, 283, 43}, false);
  Place(painter, Picture("varc2.jpg"), {59, 483, 283, 43}, false);
  Place(painter, Picture("vard11.jpg"), {356, 483, 283, 43}, false);
  Place(painter, Picture("sound_off.jpg"), {648, 508, 45, 36}, false);
  Place(painter, Picture("PrizeLadder"), {542, 26, 152, 300}, true);
  const QString answers[4] = {QStringLiteral("Юпитер"), QStringLiteral("Сатурн"), QStringLiteral("Венера"),
                              QStringLiteral("Меркурий, самая близкая")};
  Texts(painter, QStringLiteral("Вопрос № 5"),
        QStringLiteral("Какая планета Солнечной системы ближе всех к Солнцу и быстрее всех обходит его "
                       "по своей орбите, а заодно даёт длинный текст для проверки переноса строк?"),
        answers, 3);
  painter.end();
  MixMarker(screen, kMarkerLeft, kMarkerFirstTop - kMarkerStep * 4);
  return screen;
}

QImage PreviewComposer::Panel() const {
  QImage panel = Picture("PanelBackground").copy();
  QPainter painter(&panel);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(ArialBold(15));
  painter.setPen(QColor(255, 255, 0));
  painter.drawText(QRect(8, 72, 284, 57), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Для того чтобы самостоятельно добавить вопросы и варианты ответов "
                                  "свяжитесь со мною."));
  painter.setFont(ArialBold(13));
  QFont link = ArialBold(13);
  link.setUnderline(true);
  painter.setFont(link);
  painter.setPen(QColor(0, 255, 255));
  painter.drawText(QPoint(87, 150), QStringLiteral("quiz@example.org"));
  return panel;
}

}  // namespace kv::art
