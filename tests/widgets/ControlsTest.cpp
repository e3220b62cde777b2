#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <filesystem>

#include "Form.h"
#include "IoError.h"
#include "LabelControl.h"
#include "PictureControl.h"
#include "TestApp.h"
#include "TestJpeg.h"

namespace kv::ui {
namespace {

using test::EncodeJpeg;
using test::Filled;
using test::TestApp;

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
         std::abs(a.blue() - b.blue()) <= 6;
}

class ScopedWorkingDir {
 public:
  explicit ScopedWorkingDir(const std::string& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedWorkingDir() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

TEST(PictureControl, ReadsTheFileAnewOnEveryLoadWhateverItsKind) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("button.jpg").toStdString();
  Form form(TestApp(), QSize(20, 20));
  auto& picture = form.Add<PictureControl>(QRect(0, 0, 20, 20));
  struct Case {
    test::JpegKind kind;
    QColor color, shown;
  };
  const QColor grey(90, 90, 90);
  const Case cases[] = {
      {test::JpegKind::Baseline, Qt::red, Qt::red},
      {test::JpegKind::Progressive, Qt::blue, Qt::blue},
      {test::JpegKind::Grayscale, grey, grey},
      {test::JpegKind::Baseline, QColor(250, 200, 40), QColor(250, 200, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color.name().toStdString());
    test::WriteFile(path, EncodeJpeg(Filled(8, 6, c.color), c.kind));
    picture.LoadFromFile(path);
    EXPECT_EQ(picture.Picture().size(), QSize(8, 6));
    EXPECT_TRUE(Near(picture.Picture().pixelColor(4, 3), c.shown)) << picture.Picture().pixelColor(4, 3).name().toStdString();
  }
}

TEST(PictureControl, FailedLoadKeepsTheOldPictureAndTheErrorBoxNamesTheFullPath) {
  QTemporaryDir dir;
  const std::string root = QDir(dir.path()).canonicalPath().toStdString();
  ScopedWorkingDir cwd(root);
  std::filesystem::create_directory("images");
  test::WriteFile("images/vara.jpg", EncodeJpeg(Filled(8, 8, Qt::red)));
  test::WriteFile("images/bad.jpg", {'G', 'I', 'F', '8'});

  test::RecordingReporter reporter;
  Form form(TestApp(), QSize(20, 20));
  auto& picture = form.Add<PictureControl>(QRect(0, 0, 20, 20));
  picture.LoadFromFile("images/vara.jpg");
  const QImage before = picture.Picture();

  bool afterLoad = false;
  picture.OnMouseDown = [&](Qt::MouseButton) {
    picture.LoadFromFile("images/vara1.jpg");
    afterLoad = true;
  };
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(form.mapToGlobal(QPoint(5, 5))),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &press);
  ASSERT_EQ(reporter.boxes.size(), 1u);
  EXPECT_EQ(reporter.boxes[0].text.toStdString(), root + "/images/vara1.jpg: File not found.");
  EXPECT_FALSE(afterLoad);
  EXPECT_EQ(picture.Picture(), before);

  EXPECT_THROW(picture.LoadFromFile("images/bad.jpg"), IoError);
  EXPECT_EQ(picture.Picture(), before);
}

TEST(LabelControl, AutomaticSizeTakesTheSizeOfTheWrappedTextAndKeepsLeftAndTop) {
  Form form(TestApp(), QSize(300, 200));
  auto& label = form.Add<LabelControl>(QRect(8, 64, 212, 16));
  label.SetFont({.family = QStringLiteral("Arial"), .pixelHeight = 13, .bold = true});
  label.SetWordWrap(true);
  label.SetAutoSize(212);
  const QFontMetrics metrics(label.Font());
  const int line = metrics.height();

  label.SetText(QStringLiteral("Графика"));
  EXPECT_EQ(label.Bounds().topLeft(), QPoint(8, 64));
  EXPECT_EQ(label.Bounds().height(), line);
  // The width of the text as laid out: its advance and a pixel or two of the last glyph.
  const double advance = QFontMetricsF(label.Font()).horizontalAdvance(QStringLiteral("Графика"));
  EXPECT_GE(label.Bounds().width(), advance);
  EXPECT_LE(label.Bounds().width(), advance + 3);
  // The rectangle that takes the pointer is the text itself.
  EXPECT_EQ(form.ControlAt(QPoint(8 + label.Bounds().width() + 5, 70)), nullptr);
  EXPECT_EQ(form.ControlAt(QPoint(10, 70)), &label);

  label.SetText(QStringLiteral("Графика - Художник Рисующий Картинки Для Игры Во Весь Экран"));
  EXPECT_GT(label.Bounds().height(), line);
  EXPECT_EQ(label.Bounds().height() % line, 0);
  EXPECT_LE(label.Bounds().width(), 212);

  label.SetText(QString());
  EXPECT_EQ(label.Bounds().height(), line);
  EXPECT_EQ(label.Bounds().topLeft(), QPoint(8, 64));
}

TEST(LabelControl, FixedSizeWrapsAtWordsAndCentresEachLine) {
  Form form(TestApp(), QSize(200, 100), {.color = Qt::black});
  auto& label = form.Add<LabelControl>(QRect(0, 0, 200, 100));
  label.SetFont({.pixelHeight = 20, .bold = true});
  label.SetColor(Qt::white);
  label.SetWordWrap(true);
  label.SetAlignment(TextAlign::Center);
  label.SetText(QStringLiteral("II IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII"));
  EXPECT_EQ(label.Bounds(), QRect(0, 0, 200, 100));  // fixed size stays

  // Two lines: the short word alone and centred on the first, the long one on the second.
  const QImage image = form.grab().toImage();
  const int line = QFontMetrics(label.Font()).height();
  auto whiteIn = [&](int top, int bottom, int& left, int& right) {
    left = 200, right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 200; ++x)
        if (image.pixelColor(x, y).lightness() > 128) left = std::min(left, x), right = std::max(right, x);
  };
  int l1, r1, l2, r2;
  whiteIn(0, line, l1, r1);
  whiteIn(line, 2 * line, l2, r2);
  ASSERT_GE(r1, 0);
  ASSERT_GE(r2, 0);
  EXPECT_NEAR((l1 + r1) / 2, 100, 3);
  EXPECT_LT(r1 - l1, 30);
  EXPECT_GT(r2 - l2, 60);
}

}  // namespace
}  // namespace kv::ui
