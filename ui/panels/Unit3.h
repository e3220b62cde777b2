#pragma once
#include "Form.h"
#include "LabelControl.h"
#include "PictureControl.h"

namespace kv::ui {

// The rules panel: one paragraph over the panel picture. A click on the picture outside the text
// closes it.
class TForm3 : public kv::ui::Form {
 public:
  explicit TForm3(kv::ui::Application& app);

  PictureControl& Image1;
  LabelControl& Label1;  // the rules

  void Image1Click();
};

}  // namespace kv::ui
