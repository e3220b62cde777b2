#pragma once
#include <QRect>

namespace kv::ui {

// What a control needs of the window it lies on.
class ControlHost {
 public:
  virtual ~ControlHost() = default;
  // Schedules a repaint of this client rectangle for when the event loop is idle again.
  virtual void Invalidate(const QRect& clientRect) = 0;
  // Device pixels per client pixel of the window's screen: 1, or more on a high-density screen.
  virtual qreal DevicePixelRatio() const = 0;
};

}  // namespace kv::ui
