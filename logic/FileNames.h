#pragma once
// Every file the game reads or writes, by its name in the working directory. Picture names keep
// the backslash; the windows turn it into the folder separator.
#include <array>
#include <string>
#include <string_view>

#include "ControlId.h"

namespace kv::files {

inline constexpr std::string_view kFirstBank = "bank0.txt";
inline constexpr std::string_view kSecondBank = "bank.txt";
inline constexpr std::string_view kQuestionList = "spisok.txt";
inline constexpr int kFirstBankBlocks = 5;
inline constexpr int kSecondBankBlocks = 10;

inline constexpr std::string_view kMusic = "forhim2.wav";
inline constexpr std::string_view kRightEffect = "vin.wav";
inline constexpr std::string_view kMillionEffect = "million.wav";
inline constexpr std::string_view kWrongEffect = "fol.wav";

inline constexpr std::string_view kPictureFolder = "images";

// A picture drawn at twice the size for high-density screens lies beside its file under this mark:
// "images\\vara1.jpg" and "images\\vara1@2x.jpg".
inline constexpr std::string_view kHighDensityMark = "@2x";

inline std::string HighDensityName(std::string_view name) {
  const std::size_t folder = name.find_last_of("/\\");
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (folder != std::string_view::npos && dot < folder)) dot = name.size();
  std::string result(name.substr(0, dot));
  result += kHighDensityMark;
  result += name.substr(dot);
  return result;
}

// What each mouse event loads into a picture button. Empty where the button has no such picture.
struct ButtonPictures {
  ControlId button;
  std::string_view rest, hover, pressed, release;
};

inline constexpr std::array<ButtonPictures, 14> kButtonPictures = {{
    {ControlId::Image3, "images\\start.jpg", "images\\start2.jpg", "images\\start3.jpg", "images\\start2.jpg"},
    {ControlId::Image4, "images\\about.jpg", "images\\about2.jpg", "images\\about3.jpg", "images\\about2.jpg"},
    {ControlId::Image5, "images\\auhtors.jpg", "images\\auhtors2.jpg", "images\\auhtors3.jpg", "images\\auhtors2.jpg"},
    {ControlId::Image6, "images\\edit.jpg", "images\\edit2.jpg", "images\\edit3.jpg", "images\\edit2.jpg"},
    {ControlId::Image7, "images\\min.jpg", "images\\min2.jpg", "images\\min3.jpg", "images\\min2.jpg"},
    {ControlId::Image8, "images\\close.jpg", "images\\close2.jpg", "images\\close3.jpg", "images\\close2.jpg"},
    {ControlId::Image9, "images\\exit.jpg", "images\\exit2.jpg", "images\\exit3.jpg", "images\\exit2.jpg"},
    {ControlId::Image10, "images\\fifty.jpg", "images\\fifty2.jpg", "images\\fifty3.jpg", "images\\fifty4.jpg"},
    {ControlId::Image11, "images\\tel.jpg", "images\\tel2.jpg", "images\\tel3.jpg", "images\\tel4.jpg"},
    {ControlId::Image12, "images\\piple.jpg", "images\\piple2.jpg", "images\\piple3.jpg", "images\\piple4.jpg"},
    {ControlId::Image13, "images\\vara.jpg", "images\\vara1.jpg", "images\\vara11.jpg", "images\\vara1.jpg"},
    {ControlId::Image14, "images\\varb.jpg", "images\\varb1.jpg", "images\\varb11.jpg", "images\\varb1.jpg"},
    {ControlId::Image15, "images\\varc.jpg", "images\\varc1.jpg", "images\\varc11.jpg", "images\\varc1.jpg"},
    {ControlId::Image16, "images\\vard.jpg", "images\\vard1.jpg", "images\\vard11.jpg", "images\\vard1.jpg"},
}};

constexpr const ButtonPictures& PicturesOf(ControlId button) {
  for (const auto& p : kButtonPictures)
    if (p.button == button) return p;
  return kButtonPictures[0];  // not reached for a picture button
}

// The pictures of an answer's verdict, k = 1 to 4 at index k - 1. B has no wrong picture of its
// own and shows A's.
struct AnswerVerdictPictures {
  std::string_view right, wrong, after_pause;
};
inline constexpr std::array<AnswerVerdictPictures, 4> kAnswerVerdictPictures = {{
    {"images\\vara2.jpg", "images\\vara3.jpg", "images\\vara.jpg"},
    {"images\\varb2.jpg", "images\\vara3.jpg", "images\\varb.jpg"},
    {"images\\varc2.jpg", "images\\varc3.jpg", "images\\varc.jpg"},
    {"images\\vard2.jpg", "images\\vard3.jpg", "images\\vard.jpg"},
}};

inline constexpr std::string_view kSoundOnPressed = "images\\sound_on1.jpg";
inline constexpr std::string_view kSoundOn = "images\\sound_on.jpg";
inline constexpr std::string_view kSoundOff = "images\\sound_off.jpg";

}  // namespace kv::files
