#include "MessageBoxErrorReporter.h"

#include <QMessageBox>

namespace kv::ui {

void MessageBoxErrorReporter::ShowError(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  // Failure texts carry file names and data: never let them be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace kv::ui
