#include "Control.h"

#include "ControlHost.h"

namespace kv::ui {

Control::Control(ControlHost& host, const QRect& bounds) : host_(host), bounds_(bounds) {}

Control::~Control() = default;

void Control::SetBounds(const QRect& bounds) {
  if (bounds == bounds_) return;
  Invalidate();
  bounds_ = bounds;
  Invalidate();
}

void Control::SetPos(int left, int top) { SetBounds(QRect(QPoint(left, top), bounds_.size())); }

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Invalidate();
}

void Control::Invalidate() { host_.Invalidate(bounds_); }

void Control::ResizeTo(const QSize& size) { SetBounds(QRect(bounds_.topLeft(), size)); }

}  // namespace kv::ui
