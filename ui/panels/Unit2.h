#pragma once
#include "Form.h"
#include "LabelControl.h"
#include "PictureControl.h"

namespace kv::ui {

// The credits panel: who made the game, three web links and the contact address over the panel
// picture. A click on the picture outside the labels closes it.
class TForm2 : public kv::ui::Form {
 public:
  explicit TForm2(kv::ui::Application& app);

  PictureControl& Image1;
  LabelControl& Label1;  // programming credit
  LabelControl& Label2;  // music credit
  LabelControl& Label3;  // graphics credit
  LabelControl& Label4;  // mail link
  LabelControl& Label5;  // web links
  LabelControl& Label6;
  LabelControl& Label7;
  LabelControl& Label8;  // closing line

  void Image1Click();
  void Label4Click();
  void Label5Click();
  void Label6Click();
  void Label7Click();
  void Label4MouseEnter();
  void Label5MouseEnter();
  void Label6MouseEnter();
  void Label7MouseEnter();
  void Label4MouseLeave();
  void Label5MouseLeave();
  void Label6MouseLeave();
  void Label7MouseLeave();
};

}  // namespace kv::ui
