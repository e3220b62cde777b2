// The anchor of the start-up, memory and idle benchmarks: the least a Qt Widgets program can do
// for a frameless 700 x 550 window that fills itself blue, centred like the game's.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class BlueWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::blue); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BlueWindow window;
  window.setWindowFlags(Qt::FramelessWindowHint);
  window.setFixedSize(700, 550);
  window.move(window.screen()->geometry().center() - window.rect().center());
  window.show();
  return app.exec();
}
