#pragma once
// Lays the pictures out as the main window and the panels show them, with sample texts and the
// ladder marker's colour mix, so a person can judge the looks at a glance.
#include <QImage>
#include <QString>
#include <map>
#include <string>

namespace kv::art {

class PreviewComposer {
 public:
  // Pictures by name: the stored ones ("Background") and the files ("vara1.jpg"), as decoded.
  explicit PreviewComposer(std::map<std::string, QImage> pictures) : pictures_(std::move(pictures)) {}

  // The window as the program starts.
  QImage StartWindow() const;
  // The window in a game: hover, pressed, right and wrong answers, used lifelines, sound off.
  QImage PlayingWindow() const;
  // The panel picture with a text over it.
  QImage Panel() const;

  // What the marker does to the pixels under it: outline black, inside (254, 234, 0) AND NOT screen.
  static void MixMarker(QImage& screen, int left, int top);

 private:
  const QImage& Picture(const std::string& name) const;

  std::map<std::string, QImage> pictures_;
};

}  // namespace kv::art
