// A picture control on screens of other pixel densities: which file it reads, and what it draws.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <string>

#include "ControlHost.h"
#include "IoError.h"
#include "PictureControl.h"
#include "TestApp.h"
#include "TestJpeg.h"

namespace kv::ui {
namespace {

using test::EncodeJpeg;
using test::Filled;

// A window of a given pixel ratio; repaints are not needed here.
class RatioHost : public ControlHost {
 public:
  explicit RatioHost(qreal ratio) : ratio_(ratio) {}
  void Invalidate(const QRect&) override {}
  qreal DevicePixelRatio() const override { return ratio_; }

 private:
  qreal ratio_;
};

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
         std::abs(a.blue() - b.blue()) <= 6;
}

// What the control paints on a surface of the given ratio, in device pixels.
QImage Painted(const PictureControl& picture, qreal ratio) {
  const QSize logical = picture.Bounds().size();
  QImage surface(QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)), QImage::Format_RGB32);
  surface.setDevicePixelRatio(ratio);
  surface.fill(Qt::black);
  QPainter painter(&surface);
  picture.Paint(painter);
  return surface;
}

class PictureDensityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = QDir(dir_.path()).canonicalPath().toStdString();
    test::WriteFile(Path("red.jpg"), EncodeJpeg(Filled(20, 10, QColor(200, 30, 30))));
    test::WriteFile(Path("red@2x.jpg"), EncodeJpeg(Filled(40, 20, QColor(30, 30, 200))));  // blue, to tell apart
    test::WriteFile(Path("lone.jpg"), EncodeJpeg(Filled(20, 10, QColor(30, 200, 30))));
    test::WriteFile(Path("broken.jpg"), EncodeJpeg(Filled(20, 10, QColor(200, 30, 30))));
    test::WriteFile(Path("broken@2x.jpg"), {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'});
    test::WriteFile(Path("odd.jpg"), EncodeJpeg(Filled(20, 10, QColor(200, 30, 30))));
    test::WriteFile(Path("odd@2x.jpg"), EncodeJpeg(Filled(30, 20, QColor(30, 30, 200))));
  }
  std::string Path(const std::string& name) const { return root_ + "/" + name; }

  QTemporaryDir dir_;
  std::string root_;
  test::RecordingReporter errors_;
};

TEST_F(PictureDensityTest, ReadsTheTwinOnlyOnAHighDensityScreenAndOnlyATwinOfTwiceTheSize) {
  struct Case {
    qreal ratio;
    const char* file;
    bool twin;
  };
  const Case cases[] = {
      {1.0, "red.jpg", false},  {1.5, "red.jpg", true},     {2.0, "red.jpg", true},
      {2.0, "lone.jpg", false}, {2.0, "broken.jpg", false}, {2.0, "odd.jpg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.ratio));
    RatioHost host(c.ratio);
    PictureControl picture(host, QRect(0, 0, 20, 10));
    EXPECT_NO_THROW(picture.LoadFromFile(Path(c.file)));
    EXPECT_EQ(picture.Picture().size(), QSize(20, 10));
    EXPECT_EQ(picture.DensePicture().isNull(), !c.twin);
    if (c.twin) {
      EXPECT_EQ(picture.DensePicture().devicePixelRatio(), 2.0);
      EXPECT_TRUE(Near(picture.DensePicture().pixelColor(5, 5), QColor(30, 30, 200)));
    }
  }
}

TEST_F(PictureDensityTest, AMissingPictureFailsWithItsOwnNameEvenWhenItsTwinIsThere) {
  std::filesystem::rename(Path("red.jpg"), Path("gone.jpg"));
  RatioHost host(2.0);
  PictureControl picture(host, QRect(0, 0, 20, 10));
  picture.LoadFromFile(Path("lone.jpg"));
  try {
    picture.LoadFromFile(Path("red.jpg"));
    FAIL() << "loaded";
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), Path("red.jpg") + ": File not found");
  }
  // The old picture stays, without a twin.
  EXPECT_TRUE(Near(picture.Picture().pixelColor(5, 5), QColor(30, 200, 30)));
  EXPECT_TRUE(picture.DensePicture().isNull());
}

TEST_F(PictureDensityTest, DrawsTheTwinWhereThereIsOneAndThePictureScaledWhereNot) {
  struct Case {
    qreal ratio;
    const char* file;
    QColor inside;
  };
  const Case cases[] = {
      {1.0, "red.jpg", QColor(200, 30, 30)},   // the picture, pixel for pixel
      {1.5, "red.jpg", QColor(30, 30, 200)},   // the twin, scaled down
      {2.0, "red.jpg", QColor(30, 30, 200)},   // the twin, pixel for pixel
      {2.0, "lone.jpg", QColor(30, 200, 30)},  // the picture, scaled up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.ratio));
    RatioHost host(c.ratio);
    PictureControl picture(host, QRect(0, 0, 20, 10));
    picture.LoadFromFile(Path(c.file));
    const QImage painted = Painted(picture, c.ratio);
    // The whole control is covered, at the control's size in client pixels.
    EXPECT_EQ(painted.size(), QSize(qCeil(20 * c.ratio), qCeil(10 * c.ratio)));
    for (QPoint p : {QPoint(0, 0), QPoint(painted.width() / 2, painted.height() / 2),
                     QPoint(painted.width() - 1, painted.height() - 1)})
      EXPECT_TRUE(Near(painted.pixelColor(p), c.inside)) << p.x() << "," << p.y();
  }
}

TEST_F(PictureDensityTest, StoredPicturesKeepATwinOfTwiceTheSizeAndDropAnyOther) {
  const auto bytes = [](const QImage& image) {
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(image);
    return QByteArray(reinterpret_cast<const char*>(jpeg.data()), static_cast<qsizetype>(jpeg.size()));
  };
  RatioHost host(2.0);
  PictureControl picture(host, QRect(0, 0, 20, 10));
  picture.SetJpegBytes(bytes(Filled(20, 10, Qt::red)), bytes(Filled(40, 20, Qt::blue)));
  EXPECT_EQ(picture.DensePicture().size(), QSize(40, 20));
  picture.SetJpegBytes(bytes(Filled(20, 10, Qt::red)), QByteArray("broken"));
  EXPECT_TRUE(picture.DensePicture().isNull());
  picture.SetJpegBytes(bytes(Filled(20, 10, Qt::red)), bytes(Filled(20, 10, Qt::blue)));
  EXPECT_TRUE(picture.DensePicture().isNull());
}

}  // namespace
}  // namespace kv::ui
