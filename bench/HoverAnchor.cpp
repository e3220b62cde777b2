// The anchor of bench/hover.sh: a bare frameless 700 x 550 Qt Widgets window that does for one
// rectangle what the game does for answer A, with the least work a toolkit window can do: at
// every enter and leave it repaints that rectangle from one of two pictures held in memory
// since start-up. Usage: bench_hover_anchor REST.jpg HOVER.jpg
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

constexpr QSize kWindow(700, 550);
constexpr QRect kAnswer(59, 439, 283, 43);

class AnchorWindow : public QWidget {
 public:
  AnchorWindow(QImage rest, QImage hover)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), rest_(std::move(rest)), hover_(std::move(hover)) {
    setFixedSize(kWindow);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("HoverAnchor"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!painted_) painter.fillRect(rect(), QColor(10, 20, 80));
    painted_ = true;
    painter.drawImage(kAnswer.topLeft(), inside_ ? hover_ : rest_);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const bool inside = kAnswer.contains(event->position().toPoint());
    if (inside == inside_) return;
    inside_ = inside;
    update(kAnswer);
  }
  void leaveEvent(QEvent*) override {
    if (!inside_) return;
    inside_ = false;
    update(kAnswer);
  }

 private:
  QImage rest_, hover_;
  bool inside_ = false;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_hover_anchor REST.jpg HOVER.jpg\n");
    return 2;
  }
  QImage rest(QString::fromLocal8Bit(argv[1])), hover(QString::fromLocal8Bit(argv[2]));
  if (rest.isNull() || hover.isNull()) {
    std::fprintf(stderr, "cannot read the pictures\n");
    return 1;
  }
  AnchorWindow window(rest.convertToFormat(QImage::Format_RGB32), hover.convertToFormat(QImage::Format_RGB32));
  window.show();
  return app.exec();
}
