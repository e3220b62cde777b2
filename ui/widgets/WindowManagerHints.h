#pragma once

class QWidget;

namespace kv::ui {

// Asks the window manager to leave this top-level window out of the task bar and the pager.
// Call it while the window is created but not yet mapped (its show event); does nothing on a
// platform other than X11.
void KeepOutOfTaskbar(QWidget& window);

}  // namespace kv::ui
