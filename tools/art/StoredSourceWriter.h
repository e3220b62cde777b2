#pragma once
// Writes the C++ source of the resources library: the stored pictures and icons as byte arrays
// behind the functions of resources/StoredPictures.h.
#include <string>
#include <utility>
#include <vector>

namespace kv::art {

struct StoredBytes {
  std::string name;   // a StoredPicture enumerator, or the icon's size
  std::string bytes;  // the encoded file
};

class StoredSourceWriter {
 public:
  // `pictures` in the order of the enumeration; `appIcons` named by their size.
  std::string Source(const std::vector<StoredBytes>& pictures, const std::vector<StoredBytes>& appIcons,
                     const std::string& windowIcon) const;
};

}  // namespace kv::art
