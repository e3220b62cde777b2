#include "Cp1251.h"

#include <cstdio>

namespace kv {

Utf8ToCp1251Result Utf8ToCp1251(std::string_view utf8) {
  Utf8ToCp1251Result r;
  r.text.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    std::size_t len = 0;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      r.error = "malformed UTF-8";
      r.error_offset = start;
      return r;
    }
    if (start + len > utf8.size()) {
      r.error = "malformed UTF-8";
      r.error_offset = start;
      return r;
    }
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(utf8[start + k]);
      if ((cc & 0xC0) != 0x80) {
        r.error = "malformed UTF-8";
        r.error_offset = start;
        return r;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    i = start + len;
    auto b = Cp1251FromCodePoint(cp);
    if (!b) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
      r.error = std::string("character ") + std::string(utf8.substr(start, len)) + " (" + buf +
                ") is not in Windows-1251";
      r.error_offset = start;
      return r;
    }
    r.text.push_back(static_cast<char>(*b));
  }
  return r;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char ch : cp1251) {
    char32_t cp = CodePointFromCp1251(static_cast<unsigned char>(ch)).value_or(0xFFFD);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace kv
