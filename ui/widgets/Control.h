#pragma once
#include <QRect>
#include <QString>
#include <Qt>
#include <functional>

class QPainter;

namespace kv::ui {

class ControlHost;

// A lightweight control painted on its form's surface. The form finds the control under the
// pointer and calls these handlers; a std::exception thrown by one is reported and the program
// goes on. Controls hold no game rules.
class Control {
 public:
  using Handler = std::function<void()>;
  using ButtonHandler = std::function<void(Qt::MouseButton)>;

  Control(ControlHost& host, const QRect& bounds);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Client coordinates of the form.
  QRect Bounds() const { return bounds_; }
  int Left() const { return bounds_.left(); }
  int Top() const { return bounds_.top(); }
  // Both repaint the old and the new rectangle at the next repaint.
  void SetBounds(const QRect& bounds);
  void SetPos(int left, int top);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // Shown as a tooltip when not empty.
  const QString& Hint() const { return hint_; }
  void SetHint(const QString& hint) { hint_ = hint; }

  bool HandCursor() const { return handCursor_; }
  void SetHandCursor(bool hand) { handCursor_ = hand; }

  Handler OnMouseEnter;
  Handler OnMouseLeave;
  ButtonHandler OnMouseDown;
  ButtonHandler OnMouseUp;
  // A left press and a left release inside this control; runs just before OnMouseUp.
  Handler OnClick;

  // Paints in client coordinates; the form has clipped the painter to Bounds().
  virtual void Paint(QPainter& painter) const = 0;
  // True when Paint covers every pixel of Bounds() without looking at what lies beneath, so
  // the form need not paint the controls under it.
  virtual bool Opaque() const { return false; }

 protected:
  // Schedules a repaint of the control's current rectangle.
  void Invalidate();
  ControlHost& Host() const { return host_; }
  // For controls that size themselves.
  void ResizeTo(const QSize& size);

 private:
  ControlHost& host_;
  QRect bounds_;
  bool visible_ = true;
  QString hint_;
  bool handCursor_ = false;
};

}  // namespace kv::ui
