#pragma once

namespace kv {

// The controls of the main window that the logic names.
enum class ControlId {
  Label1,  // main text
  Image3, Image4, Image5, Image6, Image7, Image8, Image9,
  Image10, Image11, Image12,
  Image13, Image14, Image15, Image16,  // answers A to D
  Image17,
};

// The picture button of answer k (1 to 4).
constexpr ControlId AnswerButton(int k) {
  return static_cast<ControlId>(static_cast<int>(ControlId::Image13) + (k - 1));
}

}  // namespace kv
