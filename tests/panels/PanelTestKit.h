#pragma once
#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>
#include <vector>

#include "Application.h"
#include "ErrorReporter.h"
#include "TestApp.h"
#include "Form.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "UrlRecorder.h"

namespace kv::test {

// The program's windows in their order of creation: a plain form stands in for the main window.
struct Windows {
  RecordingReporter reporter;
  UrlRecorder urls;
  ui::Form main{TestApp(), QSize(700, 550)};
  ui::TForm2 credits{TestApp()};
  ui::TForm3 rules{TestApp()};
  ui::TForm4 contact{TestApp()};
  ui::TForm5 popup{TestApp()};

  // Shows the main window and waits until it is the active one.
  bool ShowMain();
};

// Mouse events straight to a window, in window coordinates, as Qt delivers them.
void Move(ui::Form& form, QPoint pos);
void Click(ui::Form& form, QPoint pos, Qt::MouseButton button = Qt::LeftButton);

}  // namespace kv::test
