#pragma once
#include "Form.h"
#include "LabelControl.h"
#include "PictureControl.h"

namespace kv::ui {

// The contact panel: an invitation to send questions and the mail link. A click on the picture
// outside the labels closes it.
class TForm4 : public kv::ui::Form {
 public:
  explicit TForm4(kv::ui::Application& app);

  PictureControl& Image1;
  LabelControl& Label1;  // the invitation
  LabelControl& Label4;  // mail link

  void Image1Click();
  void Label4Click();
  void Label4MouseEnter();
  void Label4MouseLeave();
};

}  // namespace kv::ui
