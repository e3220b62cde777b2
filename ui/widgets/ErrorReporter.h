#pragma once
#include <QString>

namespace kv::ui {

// Shows a failure to the player. The program's one is a modal box; tests install a recorder.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void ShowError(const QString& caption, const QString& text) = 0;
};

}  // namespace kv::ui
