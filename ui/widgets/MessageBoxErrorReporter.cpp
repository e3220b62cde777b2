#include "MessageBoxErrorReporter.h"

#include <QMessageBox>
#include <cstdio>

namespace kv::ui {

void MessageBoxErrorReporter::ShowError(const QString& caption, const QString& text) {
  // Also on standard error: a player who started the game from a terminal keeps the text, and
  // the tests of the real program can read what the box says.
  std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
  std::fflush(stderr);
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  // Failure texts carry file names and data: never let them be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace kv::ui
