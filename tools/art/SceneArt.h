#pragma once
// The large pictures stored with the windows: the main window's background, the prize ladder and
// the panel picture shared by the popup and the three information panels.
#include <QImage>
#include <QRect>
#include <QSize>

#include "Backdrop.h"

namespace kv::art {

class SceneArt {
 public:
  static constexpr QSize kLadderSize{152, 300};
  static constexpr QSize kPanelSize{300, 200};
  static constexpr int kLadderRows = 15;
  // The marker stands on question 1 at this top (ladder-local) and climbs this far per question;
  // each row's text is centred in the marker's place for it.
  static constexpr int kMarkerFirstTop = 275;
  static constexpr int kMarkerStep = 19;
  static constexpr int kMarkerHeight = 18;

  // Areas that must stay plain and dark, for texts drawn over them.
  static constexpr QRect kQuestionTextBox{72, 340, 554, 86};
  static constexpr QRect kHeaderBox{152, 240, 378, 82};
  static constexpr QRect kPanelTextBox{8, 64, 287, 136};

  // `scale` 2 draws at twice the size, in the same coordinates.
  explicit SceneArt(const Backdrop& backdrop, int scale = 1) : backdrop_(backdrop), scale_(scale) {}

  QImage Background() const;
  QImage PrizeLadder() const;
  QImage PanelBackground() const;

 private:
  QImage Canvas(QSize size) const;
  void PaintTopBar(QImage& image) const;
  void PaintLogo(QImage& image) const;
  void PaintQuestionPanel(QImage& image) const;
  void PaintAnswerRowLines(QImage& image) const;

  const Backdrop& backdrop_;
  int scale_;
};

}  // namespace kv::art
