// The application, error recorder and waiting shared by every test of the windows; holds main().
#include "TestApp.h"

#include <gtest/gtest.h>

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
    static char name[] = "kvizarij_tests";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<ui::Application>(argc, argv);
    app->SetTitle(QStringLiteral("Квизарий тест"));
  }
  void TearDown() override { app.reset(); }
};

}  // namespace

ui::Application& TestApp() { return *app; }

bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }

}  // namespace kv::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new kv::test::AppEnvironment);
  return RUN_ALL_TESTS();
}
