#include "MessageBoxErrorReporter.h"

#include <QMessageBox>
#include <cstdio>

namespace kv::ui {

void MessageBoxErrorReporter::ShowError(const QString& caption, const QString& text) {
  // The same words on standard error: a box's text cannot be copied on every platform, and
  // this way a player who started the game from a terminal, and the tests of the real
  // program, can read what it said.
  std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  // Failure texts carry file names and data: never let them be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace kv::ui
