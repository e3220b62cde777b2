#include "PanelTestKit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <memory>

namespace kv::test {
namespace {

void Send(ui::Form& form, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(pos), QPointF(form.mapToGlobal(pos)), button, held, Qt::NoModifier,
                    QPointingDevice::primaryPointingDevice());
  QApplication::sendEvent(&form, &event);
}

}  // namespace


bool Windows::ShowMain() {
  main.ShowInFront();
  return WaitFor([this] { return QApplication::activeWindow() == &main; });
}

void Move(ui::Form& form, QPoint pos) { Send(form, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }

void Click(ui::Form& form, QPoint pos, Qt::MouseButton button) {
  Send(form, QEvent::MouseButtonPress, pos, button, button);
  Send(form, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

}  // namespace kv::test
