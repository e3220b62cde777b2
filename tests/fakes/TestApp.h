#pragma once
#include <QColor>
#include <QString>
#include <ostream>
#include <functional>
#include <vector>

#include "Application.h"
#include "ErrorReporter.h"

namespace kv::test {

// The one application object of the test run (created only when tests run, not when listed).
ui::Application& TestApp();

// Keeps the boxes instead of showing them.
class RecordingReporter : public ui::ErrorReporter {
 public:
  struct Box {
    QString caption, text;
  };
  RecordingReporter() { TestApp().SetErrorReporter(this); }
  ~RecordingReporter() override { TestApp().SetErrorReporter(nullptr); }
  void ShowError(const QString& caption, const QString& text) override { boxes.push_back({caption, text}); }
  std::vector<Box> boxes;
};

// Waits, bounded, for the event loop to bring a condition about.
bool WaitFor(const std::function<bool()>& condition);

}  // namespace kv::test

// Readable colours in failure messages.
inline void PrintTo(const QColor& color, std::ostream* os) {
  *os << "rgb(" << color.red() << ", " << color.green() << ", " << color.blue() << ")";
}
