#pragma once
#include <QString>
#include <optional>

#include "Form.h"
#include "LabelControl.h"
#include "PictureControl.h"

namespace kv::ui {

// The message popup: the lifelines' answers in yellow over the panel picture, above the other
// windows. Created once and only shown and hidden; a click on the picture outside the text hides
// it and keeps the text.
class TForm5 : public kv::ui::Form {
 public:
  explicit TForm5(kv::ui::Application& app);

  // Shows the popup in front with the focus and, given a text, replaces the message. Returns at
  // once: the popup is modeless.
  void ShowPopup(const std::optional<QString>& text);
  QString Message() const;

  PictureControl& Image1;
  LabelControl& Label1;  // the message

  void Image1Click();
};

}  // namespace kv::ui
