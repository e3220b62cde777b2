// The popup's message: replaced by a text, kept without one, kept over a close.
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

#include "PanelTestKit.h"

namespace kv::ui {
namespace {

using test::Windows;

TEST(Popup, ShownWithoutTextBeforeAnyTextShowsThePictureAlone) {
  Windows w;
  ASSERT_FALSE(w.popup.isVisible());
  w.popup.ShowPopup(std::nullopt);
  EXPECT_TRUE(w.popup.isVisible());
  EXPECT_TRUE(w.popup.Message().isEmpty());
}

TEST(Popup, SecondTextReplacesTheFirstInTheSameOpenPopup) {
  Windows w;
  w.popup.ShowPopup(QStringLiteral("Специалист считает, что правильный ответ A"));
  w.popup.ShowPopup(QStringLiteral("A: 10%\nB: 60%\nC: 20%\nD: 10%"));
  EXPECT_TRUE(w.popup.isVisible());
  EXPECT_EQ(w.popup.Message(), QStringLiteral("A: 10%\nB: 60%\nC: 20%\nD: 10%"));
}

TEST(Popup, KeepsItsMessageWhenClosedAndWhenShownWithoutText) {
  Windows w;
  w.popup.ShowPopup(QStringLiteral("первый"));
  test::Click(w.popup, QPoint(150, 30));
  ASSERT_FALSE(w.popup.isVisible());
  EXPECT_EQ(w.popup.Message(), QStringLiteral("первый"));

  w.popup.ShowPopup(std::nullopt);
  EXPECT_TRUE(w.popup.isVisible());
  EXPECT_EQ(w.popup.Message(), QStringLiteral("первый"));
}

TEST(Popup, TakesTheFocusWhenShownOverTheMainWindow) {
  Windows w;
  ASSERT_TRUE(w.ShowMain());
  w.popup.ShowPopup(QStringLiteral("текст"));
  EXPECT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &w.popup; }));
  // The main window stays usable: the popup is not modal.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace kv::ui
