#pragma once
#include "ErrorReporter.h"

namespace kv::ui {

// The default error box: error icon, one OK button, the caption given.
class MessageBoxErrorReporter : public ErrorReporter {
 public:
  void ShowError(const QString& caption, const QString& text) override;
};

}  // namespace kv::ui
