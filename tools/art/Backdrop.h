#pragma once
// The blue field of the main window. Buttons paint their corners from the same field at their own
// place in the window, so they sit on the background without a seam.
#include <QPoint>
#include <QSize>

class QPainter;

namespace kv::art {

class Backdrop {
 public:
  // The main window's size and the middle of its light.
  static constexpr QSize kWindowSize{700, 550};
  static constexpr QPoint kLightCentre{350, 250};
  static constexpr int kLightRadius = 520;
  // A darker deck under the answer bars, even from side to side, so that one wrong picture fits
  // answer A and answer B alike.
  static constexpr int kDeckTop = 433;
  static constexpr int kDeckBottom = 532;  // first row below the deck

  // Fills `size` pixels from the painter's origin with the field as it lies at `windowTopLeft`.
  void PaintField(QPainter& painter, QPoint windowTopLeft, QSize size) const;

  // A field of its own for a smaller window (the panels), lit from its upper middle.
  void PaintPanelField(QPainter& painter, QSize size) const;
};

}  // namespace kv::art
