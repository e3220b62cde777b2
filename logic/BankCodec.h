#pragma once
// The bank's byte substitution. Decoding moves bytes from kThreshold up down by kHighOffset and
// the bytes below it up by kLowOffset, so the highest low byte lands on 255. The encoder is its
// exact inverse. Both live here so the game and the bank tool cannot drift apart.
#include <optional>
#include <string>
#include <string_view>

namespace kv::bank {

inline constexpr unsigned kThreshold = 0x80;
inline constexpr unsigned kHighOffset = kThreshold;        // high byte b -> b - kHighOffset
inline constexpr unsigned kLowOffset = 256 - kThreshold;   // low byte b -> b + kLowOffset

constexpr unsigned char DecodeByte(unsigned char b) {
  return static_cast<unsigned char>(b >= kThreshold ? b - kHighOffset : b + kLowOffset);
}

constexpr unsigned char EncodeByte(unsigned char plain) {
  return static_cast<unsigned char>(plain >= 256 - kThreshold ? plain - kLowOffset : plain + kHighOffset);
}

// A stored byte must not be one the text file layer takes for a line end or the end of the file.
constexpr bool IsStorable(unsigned char stored) { return stored != 10 && stored != 13 && stored != 26; }

// Encodes a plain Windows-1251 line; nothing when some byte would encode to 10, 13 or 26
// (then bad_offset is the offending byte's position from 0).
std::optional<std::string> EncodeLine(std::string_view plain, std::size_t* bad_offset = nullptr);

}  // namespace kv::bank
