#include "PanelTestKit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <memory>

namespace kv::test {
namespace {

constexpr int kWaitMs = 5000;

std::unique_ptr<ui::Application> app;

class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "panels_tests";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<ui::Application>(argc, argv);
    app->SetTitle(QStringLiteral("Квизарий тест"));
  }
  void TearDown() override { app.reset(); }
};

void Send(ui::Form& form, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(pos), QPointF(form.mapToGlobal(pos)), button, held, Qt::NoModifier,
                    QPointingDevice::primaryPointingDevice());
  QApplication::sendEvent(&form, &event);
}

}  // namespace

ui::Application& TestApp() { return *app; }

bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }

bool Windows::ShowMain() {
  main.ShowInFront();
  return WaitFor([this] { return QApplication::activeWindow() == &main; });
}

void Move(ui::Form& form, QPoint pos) { Send(form, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }

void Click(ui::Form& form, QPoint pos, Qt::MouseButton button) {
  Send(form, QEvent::MouseButtonPress, pos, button, button);
  Send(form, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

}  // namespace kv::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new kv::test::AppEnvironment);
  return RUN_ALL_TESTS();
}
