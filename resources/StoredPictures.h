#pragma once
// The pictures and icons compiled into the program: what the windows show before any file is read.
// The bytes are drawn by tools/art at build time; nothing here needs Qt.
#include <string_view>

namespace kv::resources {
enum class StoredPicture { Background, PrizeLadder, PanelBackground, Start, Rules, Credits, Contact, Minimise, Close,
  TakePoints, Fifty, Phone, People, AnswerA, AnswerB, AnswerC, AnswerD, SoundSwitch };
std::string_view StoredPictureJpeg(StoredPicture picture);  // progressive JPEG bytes compiled into the program
std::string_view AppIconPng(int size);   // 256, 128, 48, 24, 16; empty for other sizes
std::string_view WindowIconPng();        // 32x32
}
