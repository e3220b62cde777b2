// The windows themselves: how they are created, shown again, and whether their texts fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <string>
#include <vector>

#include "PanelTestKit.h"

namespace kv::ui {
namespace {

using test::Windows;

// The panels are windows of their own, so the main window can come in front of them; the popup
// is a tool window of the main window and stays on top of it.
TEST(PanelWindows, AreHiddenOrdinaryWindowsAndOnlyThePopupStaysOnTopOfTheMainWindow) {
  Windows w;
  struct Case {
    std::string name;
    Form& form;
    bool onTop;
  };
  for (const Case& c : std::vector<Case>{{"credits", w.credits, false},
                                          {"rules", w.rules, false},
                                          {"contact", w.contact, false},
                                          {"popup", w.popup, true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.form.isVisible());
    EXPECT_EQ(c.form.size(), QSize(302, 202));
    EXPECT_EQ(c.form.parentWidget(), c.onTop ? &w.main : nullptr);
    EXPECT_EQ(c.form.windowType(), c.onTop ? Qt::Tool : Qt::Window);
    EXPECT_EQ(c.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop);
  }
  EXPECT_TRUE(w.reporter.boxes.empty());
}

// One background for all: decoded once and its pixels shared by every window; each still has
// the twin at twice the size for a dense screen.
TEST(PanelWindows, ShareOneDecodedBackgroundAndKeepTheirTwins) {
  Windows w;
  const QImage& first = w.credits.Image1.Picture();
  ASSERT_FALSE(first.isNull());
  for (PictureControl* p : {&w.credits.Image1, &w.rules.Image1, &w.contact.Image1, &w.popup.Image1}) {
    EXPECT_EQ(p->Picture().cacheKey(), first.cacheKey());
    EXPECT_EQ(p->DensePicture().size(), first.size() * 2);
    EXPECT_EQ(p->DensePicture().devicePixelRatio(), 2.0);
  }
}

TEST(PanelWindows, APanelAlreadyShownOnlyComesToTheFront) {
  Windows w;
  int shows = 0;
  w.credits.OnShow = [&] { ++shows; };
  w.credits.ShowInFront();
  const QPoint place(40, 30);
  w.credits.move(place);
  w.rules.ShowInFront();
  ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &w.rules; }));

  w.credits.ShowInFront();

  EXPECT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &w.credits; }));
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(w.credits.pos(), place);  // centred only when first shown
  EXPECT_TRUE(w.rules.isVisible());
}

// Our texts are chosen to fit: a fixed label shows all of its text, an automatic one stays
// inside the panel on the lines it was laid out for.
TEST(PanelWindows, EveryTextFitsItsLabel) {
  Windows w;
  struct Case {
    std::string name;
    const LabelControl& label;
    int lines;  // the most lines it may take
  };
  const std::vector<Case> cases = {
      {"programming credit", w.credits.Label1, 1}, {"music credit", w.credits.Label2, 2},
      {"graphics credit", w.credits.Label3, 1},    {"credits mail", w.credits.Label4, 1},
      {"web link 1", w.credits.Label5, 1},         {"web link 2", w.credits.Label6, 1},
      {"web link 3", w.credits.Label7, 1},         {"closing line", w.credits.Label8, 1},
      {"rules", w.rules.Label1, 8},                {"invitation", w.contact.Label1, 3},
      {"contact mail", w.contact.Label4, 1},
  };
  const QRect client(QPoint(0, 0), QSize(300, 200));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QFontMetrics metrics(c.label.Font());
    const QRect bounds = c.label.Bounds();
    const QRect needed = metrics.boundingRect(QRect(0, 0, bounds.width(), 1000), Qt::TextWordWrap, c.label.Text());
    // The label sets its lines one font height apart, without the leading.
    const int lines = (needed.height() + metrics.leading()) / metrics.lineSpacing();
    EXPECT_LE(needed.width(), bounds.width());
    EXPECT_LE(lines, c.lines);
    EXPECT_LE(lines * metrics.height(), bounds.height());
    EXPECT_TRUE(client.contains(bounds));
  }
}

}  // namespace
}  // namespace kv::ui
