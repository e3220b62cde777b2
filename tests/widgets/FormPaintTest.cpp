#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "Delay.h"
#include "Form.h"
#include "LabelControl.h"
#include "PictureControl.h"
#include "ShapeControl.h"
#include "TestApp.h"
#include "TestJpeg.h"

namespace kv::ui {
namespace {

using test::Filled;
using test::TestApp;
using test::WaitFor;

const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kFormColor(10, 200, 10);

// What the screen holds: the backing store as last flushed. Unlike QWidget::grab(), which
// paints the controls afresh from their current data, this shows only what was really painted.
QImage OnScreen(Form& form) { return form.screen()->grabWindow(form.winId()).toImage(); }

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

void ShowAndSettle(Form& form) {
  form.ShowInFront();
  ASSERT_TRUE(WaitFor([&] { return form.isVisible() && form.windowHandle()->isExposed(); }));
  QApplication::processEvents();
}

TEST(FormPaint, RefreshNowPaintsOnlyItsControlWhileOtherChangesWaitForTheEventLoop) {
  Form form(TestApp(), QSize(200, 50), {.color = kFormColor});
  auto& refreshed = form.Add<PictureControl>(QRect(0, 0, 50, 50));
  auto& caption = form.Add<LabelControl>(QRect(0, 20, 50, 30));  // over the refreshed picture
  auto& waiting = form.Add<PictureControl>(QRect(100, 0, 50, 50));
  caption.SetFont({.pixelHeight = 24, .bold = true});
  caption.SetColor(Qt::white);
  caption.SetText(QStringLiteral("WW"));
  refreshed.SetPicture(Filled(50, 50, kGrey));
  waiting.SetPicture(Filled(50, 50, kGrey));
  ShowAndSettle(form);
  ASSERT_TRUE(WaitFor([&] { return At(OnScreen(form), 110, 10) == kGrey; }));

  // As in a handler that answers, refreshes one control and pauses: the interface thread is
  // the only one that paints, so what the screen holds right after the Delay is what it held
  // throughout it.
  waiting.SetPicture(Filled(50, 50, kBlue));
  refreshed.SetPicture(Filled(50, 50, kRed));
  form.RefreshNow(refreshed);
  Delay(20);
  const QImage during = OnScreen(form);
  EXPECT_EQ(At(during, 10, 10), kRed);
  EXPECT_EQ(At(during, 110, 10), kGrey);
  // What lies over the refreshed control is painted with it.
  int white = 0;
  for (int y = 20; y < 50; ++y)
    for (int x = 0; x < 50; ++x) white += At(during, x, y) == QColor(Qt::white);
  EXPECT_GT(white, 20);

  ASSERT_TRUE(WaitFor([&] { return At(OnScreen(form), 110, 10) == kBlue; }));
  EXPECT_EQ(At(OnScreen(form), 10, 10), kRed);
}

TEST(FormPaint, ShapeMixesPenAndNotScreenOverLightAndDarkPictures) {
  const QColor light(200, 220, 240), dark(10, 20, 30), brush(254, 234, 0);
  Form form(TestApp(), QSize(100, 40), {.color = kFormColor});
  auto& ladder = form.Add<PictureControl>(QRect(0, 0, 100, 40));
  QImage halves = Filled(100, 40, light);
  for (int y = 0; y < 40; ++y)
    for (int x = 50; x < 100; ++x) halves.setPixelColor(x, y, dark);
  ladder.SetPicture(halves);
  auto& marker = form.Add<ShapeControl>(QRect(10, 10, 80, 18));
  marker.SetBrushColor(brush);
  ShowAndSettle(form);

  auto mix = [&](const QColor& beneath) {
    return QColor(brush.red() & ~beneath.red() & 0xFF, brush.green() & ~beneath.green() & 0xFF,
                  brush.blue() & ~beneath.blue() & 0xFF);
  };
  ASSERT_TRUE(WaitFor([&] { return At(OnScreen(form), 20, 20) == mix(light); }));
  for (const QImage& image : {form.grab().toImage(), OnScreen(form)}) {
    EXPECT_EQ(At(image, 20, 20), QColor(54, 34, 0));   // light comes out dark
    EXPECT_EQ(At(image, 70, 20), QColor(244, 234, 0));  // dark comes out yellow
    EXPECT_EQ(At(image, 70, 20), mix(dark));
    EXPECT_EQ(At(image, 10, 10), QColor(0, 0, 0));  // outline corners and edges stay black
    EXPECT_EQ(At(image, 89, 27), QColor(0, 0, 0));
    EXPECT_EQ(At(image, 30, 27), QColor(0, 0, 0));
    EXPECT_EQ(At(image, 5, 5), light);  // outside the marker the picture is untouched
    EXPECT_EQ(At(image, 95, 35), dark);
  }

  // Moved, the marker leaves the picture behind it as it was.
  marker.SetPos(10, 20);
  ASSERT_TRUE(WaitFor([&] { return At(OnScreen(form), 20, 15) == light; }));
  EXPECT_EQ(At(OnScreen(form), 20, 25), mix(light));
}

TEST(FormPaint, PicturesDrawAtTheirOwnSizeClippedOrStretchedAndLabelsAreCutAtTheirBounds) {
  Form form(TestApp(), QSize(100, 40), {.color = kFormColor});
  QImage twoColours = Filled(10, 10, kRed);
  for (int y = 5; y < 10; ++y)
    for (int x = 0; x < 10; ++x) twoColours.setPixelColor(x, y, kBlue);
  auto& own = form.Add<PictureControl>(QRect(0, 0, 20, 7));
  own.SetPicture(twoColours);
  auto& stretched = form.Add<PictureControl>(QRect(30, 0, 20, 20));
  stretched.SetPicture(twoColours);
  stretched.SetStretch(true);
  auto& label = form.Add<LabelControl>(QRect(60, 0, 10, 10));
  label.SetFont({.pixelHeight = 30, .bold = true});
  label.SetColor(Qt::white);
  label.SetText(QStringLiteral("WWWW"));

  const QImage image = form.grab().toImage();
  EXPECT_EQ(At(image, 9, 6), kBlue);         // own size: the picture's rows 5..6 still inside
  EXPECT_EQ(At(image, 15, 2), kFormColor);    // right of the 10-pixel picture: nothing drawn
  EXPECT_EQ(At(image, 5, 8), kFormColor);     // below the control: clipped
  EXPECT_EQ(At(image, 49, 19), kBlue);        // stretched to the control's 20 x 20
  EXPECT_EQ(At(image, 30, 9), kRed);
  bool inside = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 60; x < 100; ++x) {
      const bool white = At(image, x, y) == QColor(Qt::white);
      if (x >= 70 || y >= 10) {
        EXPECT_FALSE(white) << x << "," << y;
      }
      inside |= white;
    }
  EXPECT_TRUE(inside);
}

TEST(FormPaint, FramedFormHasItsFrameOutsideTheClientAreaWhichTakesNoMouse) {
  Form main(TestApp(), QSize(50, 50));
  Form panel(TestApp(), QSize(300, 200), {.frameWidth = 1, .frameColor = kBlue});
  auto& picture = panel.Add<PictureControl>(QRect(0, 0, 300, 200));
  picture.SetPicture(Filled(300, 200, kRed));
  EXPECT_EQ(panel.size(), QSize(302, 202));
  EXPECT_EQ(panel.windowType(), Qt::Window);
  EXPECT_EQ(panel.parentWidget(), nullptr);

  const QImage image = panel.grab().toImage();
  EXPECT_EQ(At(image, 0, 0), kBlue);
  EXPECT_EQ(At(image, 301, 201), kBlue);
  EXPECT_EQ(At(image, 1, 1), kRed);
  EXPECT_EQ(At(image, 300, 200), kRed);
  EXPECT_EQ(panel.ControlAt(panel.ToClient(QPoint(0, 0))), nullptr);
  EXPECT_EQ(panel.ControlAt(panel.ToClient(QPoint(1, 1))), &picture);
}

// Remembers whether the form's show hook had run when it was first painted.
class ProbeControl : public Control {
 public:
  using Control::Control;
  void Paint(QPainter&) const override {
    if (!painted) showRanBeforeFirstPaint = showRan;
    painted = true;
  }
  bool showRan = false;
  mutable bool painted = false;
  mutable bool showRanBeforeFirstPaint = false;
};

TEST(FormShow, RunsTheShowHookOnceBeforeTheFirstPaintAndCentresTheForm) {
  Form form(TestApp(), QSize(120, 80));
  auto& probe = form.Add<ProbeControl>(QRect(0, 0, 10, 10));
  int shows = 0;
  form.OnShow = [&] {
    ++shows;
    probe.showRan = true;
  };
  ShowAndSettle(form);
  ASSERT_TRUE(WaitFor([&] { return probe.painted; }));
  EXPECT_TRUE(probe.showRanBeforeFirstPaint);
  const QRect screen = form.screen()->geometry();
  EXPECT_EQ(form.pos(), screen.topLeft() + QPoint((screen.width() - 120) / 2, (screen.height() - 80) / 2));
  form.hide();
  form.ShowInFront();
  EXPECT_EQ(shows, 1);
}

TEST(FormHints, TooltipShowsTheTopmostControlsHintAsPlainTextAndTheHandCursorFollows) {
  Form form(TestApp(), QSize(200, 50));
  auto& button = form.Add<PictureControl>(QRect(0, 0, 100, 50));
  button.SetHint(QStringLiteral("Закрыть <b>&"));
  auto& link = form.Add<LabelControl>(QRect(60, 0, 40, 20));  // over the button, no hint
  link.SetHandCursor(true);
  ShowAndSettle(form);

  auto ask = [&](QPoint pos) {
    QHelpEvent help(QEvent::ToolTip, pos, form.mapToGlobal(pos));
    QApplication::sendEvent(&form, &help);
  };
  ask(QPoint(70, 10));
  EXPECT_FALSE(QToolTip::isVisible());
  ask(QPoint(10, 10));
  ASSERT_TRUE(QToolTip::isVisible());
  // Markup stays literal, and the hint keeps to one line.
  EXPECT_EQ(QToolTip::text(), QStringLiteral("<p style='white-space:pre'>Закрыть &lt;b&gt;&amp;</p>"));
  QToolTip::hideText();

  auto move = [&](QPoint pos) {
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(form.mapToGlobal(pos)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &event);
  };
  move(QPoint(70, 10));
  EXPECT_EQ(form.cursor().shape(), Qt::PointingHandCursor);
  move(QPoint(10, 10));
  EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST(Application, TellsOfMinimisingAndRestoringTheWholeProgram) {
  Form main(TestApp(), QSize(50, 50));
  ShowAndSettle(main);
  std::vector<std::string> log;
  TestApp().OnMinimize = [&] { log.push_back("minimised"); };
  TestApp().OnRestore = [&] { log.push_back("restored"); };
  TestApp().Minimize();
  ASSERT_TRUE(WaitFor([&] { return TestApp().Minimized(); }));
  main.showNormal();
  ASSERT_TRUE(WaitFor([&] { return !TestApp().Minimized(); }));
  TestApp().OnMinimize = nullptr;
  TestApp().OnRestore = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"minimised", "restored"}));
}

TEST(Application, MinimisingHidesTheShownSecondaryFormsAndRestoringShowsEachAgain) {
  Form main(TestApp(), QSize(50, 50));
  Form shownPanel(TestApp(), QSize(50, 50));
  Form hiddenPanel(TestApp(), QSize(50, 50));
  ShowAndSettle(main);
  ShowAndSettle(shownPanel);
  TestApp().Minimize();
  ASSERT_TRUE(WaitFor([&] { return TestApp().Minimized(); }));
  EXPECT_FALSE(shownPanel.isVisible());
  EXPECT_FALSE(hiddenPanel.isVisible());
  main.showNormal();
  ASSERT_TRUE(WaitFor([&] { return !TestApp().Minimized(); }));
  EXPECT_TRUE(shownPanel.isVisible());
  EXPECT_FALSE(hiddenPanel.isVisible());
}

TEST(Application, RunShowsTheMainFormAndEndsWhenItCloses) {
  Form main(TestApp(), QSize(50, 50));
  Form panel(TestApp(), QSize(50, 50));
  bool shown = false, closedMain = false;
  main.OnShow = [&] { shown = true; };
  QTimer::singleShot(0, &panel, [&] { panel.ShowInFront(); });
  QTimer::singleShot(10, &main, [&] { panel.close(); });  // a secondary form only hides
  QTimer::singleShot(20, &main, [&] {
    closedMain = true;
    main.close();
  });
  bool gaveUp = false;
  QTimer guard;  // bounds the test should the form fail to end the loop
  QObject::connect(&guard, &QTimer::timeout, [&] {
    gaveUp = true;
    QApplication::quit();
  });
  guard.start(5000);
  TestApp().Run();
  EXPECT_FALSE(gaveUp);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(closedMain);
}

}  // namespace
}  // namespace kv::ui
