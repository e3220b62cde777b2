#pragma once
// Windows-1251, the single-byte Cyrillic code page of the banks and of every game text.
// The table lives here once: the compile-time literal, the bank tool and the windows all use it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Code point of each byte 0x80..0xFF; 0 marks 0x98, the one byte with no character.
inline constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// The byte for a code point, or nothing when Windows-1251 has no such character.
constexpr std::optional<unsigned char> Cp1251FromCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < kCp1251High.size(); ++i) {
    if (kCp1251High[i] != 0 && kCp1251High[i] == cp) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// Code point of a byte; nothing for 0x98.
constexpr std::optional<char32_t> CodePointFromCp1251(unsigned char b) {
  if (b < 0x80) return b;
  char16_t cp = kCp1251High[b - 0x80];
  if (cp == 0) return std::nullopt;
  return cp;
}

struct Utf8ToCp1251Result {
  std::string text;             // converted bytes, valid only when error is empty
  std::string error;            // why the conversion failed
  std::size_t error_offset = 0; // byte offset of the offending character in the input
};

// Converts UTF-8 to Windows-1251; fails on malformed UTF-8 or a character outside the code page.
Utf8ToCp1251Result Utf8ToCp1251(std::string_view utf8);

// Converts Windows-1251 to UTF-8; the byte with no character becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view cp1251);

namespace detail {
template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

template <Utf8Literal S>
struct Cp1251Literal {
  static constexpr std::size_t kMax = sizeof(S.bytes);
  struct Converted {
    std::array<char, kMax> bytes{};
    std::size_t size = 0;
  };
  static constexpr Converted Convert() {
    Converted out;
    std::size_t i = 0;
    const std::size_t n = kMax - 1;  // without the terminating zero
    while (i < n) {
      unsigned char c = static_cast<unsigned char>(S.bytes[i]);
      char32_t cp = 0;
      if (c < 0x80) {
        cp = c;
        i += 1;
      } else if ((c & 0xE0) == 0xC0) {
        cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(S.bytes[i + 1]) & 0x3F);
        i += 2;
      } else if ((c & 0xF0) == 0xE0) {
        cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(S.bytes[i + 1]) & 0x3F) << 6) |
             (static_cast<unsigned char>(S.bytes[i + 2]) & 0x3F);
        i += 3;
      } else {
        throw "only characters of Windows-1251 may stand in a game text";
      }
      auto b = Cp1251FromCodePoint(cp);
      if (!b) throw "only characters of Windows-1251 may stand in a game text";
      out.bytes[out.size++] = static_cast<char>(*b);
    }
    return out;
  }
  static constexpr Converted kConverted = Convert();
  static constexpr std::string_view kView{kConverted.bytes.data(), kConverted.size};
};
}  // namespace detail

// "Вопрос № "_cp1251 is the Windows-1251 bytes of the text, converted while compiling.
template <detail::Utf8Literal S>
constexpr std::string_view operator""_cp1251() {
  return detail::Cp1251Literal<S>::kView;
}

}  // namespace kv
