#include "BankCodec.h"

namespace kv::bank {

std::optional<std::string> EncodeLine(std::string_view plain, std::size_t* bad_offset) {
  std::string out(plain.size(), '\0');
  for (std::size_t i = 0; i < plain.size(); ++i) {
    unsigned char stored = EncodeByte(static_cast<unsigned char>(plain[i]));
    if (!IsStorable(stored)) {
      if (bad_offset) *bad_offset = i;
      return std::nullopt;
    }
    out[i] = static_cast<char>(stored);
  }
  return out;
}

}  // namespace kv::bank
