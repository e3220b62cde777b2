// What a click closes: only the picture outside every label, with the left button.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "PanelTestKit.h"

namespace kv::ui {
namespace {

using test::Click;
using test::Windows;

constexpr auto L = Qt::LeftButton;
constexpr auto R = Qt::RightButton;

struct ClickCase {
  std::string where;
  QPoint pos;  // window coordinates: the panels' client area starts at 1,1
  Qt::MouseButton button;
  bool closes;
};

void ExpectClicks(Windows& w, Form& form, const std::vector<ClickCase>& cases) {
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.where);
    form.ShowInFront();
    ASSERT_TRUE(form.isVisible());
    Click(form, c.pos, c.button);
    EXPECT_EQ(!form.isVisible(), c.closes);
  }
  EXPECT_TRUE(w.reporter.boxes.empty());
}

// Client point p of a framed panel in window coordinates.
QPoint In(int x, int y) { return QPoint(x + 1, y + 1); }

TEST(PanelClosing, CreditsPanelClosesOnlyOnItsPictureOutsideTheLabels) {
  Windows w;
  ExpectClicks(w, w.credits, {
      {"programming credit", In(50, 108), L, false},
      {"music credit, second line", In(40, 165), L, false},
      {"closing line", In(110, 185), L, false},
      {"mail link", In(20, 125), L, false},
      {"web link", In(150, 124), L, false},
      // The automatic labels take only their text: the rest of their width is picture.
      {"right of a short web link", In(280, 124), L, true},
      {"between the two upper links", In(100, 86), L, true},
      {"picture above the texts", In(250, 30), L, true},
      {"close cross", In(283, 14), L, true},
      {"frame", QPoint(0, 100), L, false},
      {"frame, bottom right", QPoint(301, 201), L, false},
      {"right button on the picture", In(250, 30), R, false},
      {"right button on a link", In(150, 124), R, false},
  });
}

TEST(PanelClosing, RulesPanelClosesOnlyOnItsPictureOutsideTheText) {
  Windows w;
  ExpectClicks(w, w.rules, {
      {"inside the rules text", In(100, 100), L, false},
      {"blank bottom of the text rectangle", In(280, 190), L, false},
      {"picture left of the text", In(8, 100), L, true},
      {"close cross", In(283, 14), L, true},
      {"frame", QPoint(301, 50), L, false},
      {"right button on the picture", In(250, 30), R, false},
  });
}

TEST(PanelClosing, ContactPanelClosesOnlyOnItsPictureOutsideTheLabels) {
  Windows w;
  ExpectClicks(w, w.contact, {
      {"invitation", In(150, 90), L, false},
      {"mail link", In(100, 145), L, false},
      {"picture below the link", In(30, 170), L, true},
      {"close cross", In(283, 14), L, true},
      {"frame", QPoint(150, 201), L, false},
      {"right button on the picture", In(30, 170), R, false},
      {"right button on the link", In(100, 145), R, false},
  });
}

TEST(PanelClosing, PopupClosesOnlyOnItsPictureOutsideTheMessage) {
  Windows w;
  w.popup.ShowPopup(QStringLiteral("Специалист считает, что правильный ответ B"));
  // The message rectangle takes clicks whether or not text lies there.
  ExpectClicks(w, w.popup, {
      {"message text", QPoint(150, 85), L, false},
      {"message rectangle, top left", QPoint(8, 80), L, false},
      {"message rectangle, bottom right, no text", QPoint(293, 184), L, false},
      {"just right of the message", QPoint(294, 120), L, true},
      {"just below the message", QPoint(150, 185), L, true},
      {"picture above the message", QPoint(150, 30), L, true},
      {"close cross", QPoint(284, 15), L, true},
      {"margin, top left", QPoint(0, 0), L, false},
      {"margin, bottom right", QPoint(301, 201), L, false},
      {"right button on the picture", QPoint(150, 30), R, false},
  });
}

TEST(PanelClosing, ClosingOnePanelLeavesTheOthersAndActivatesTheMainWindow) {
  Windows w;
  ASSERT_TRUE(w.ShowMain());
  w.rules.ShowInFront();
  w.contact.ShowInFront();
  ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &w.contact; }));

  Click(w.contact, In(30, 170));

  EXPECT_FALSE(w.contact.isVisible());
  EXPECT_TRUE(w.rules.isVisible());
  EXPECT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &w.main; }));
}

TEST(PanelClosing, ClosingThePopupActivatesTheMainWindow) {
  Windows w;
  ASSERT_TRUE(w.ShowMain());
  w.popup.ShowPopup(QStringLiteral("50%"));
  ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &w.popup; }));

  Click(w.popup, QPoint(150, 30));

  EXPECT_FALSE(w.popup.isVisible());
  EXPECT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &w.main; }));
}

}  // namespace
}  // namespace kv::ui
