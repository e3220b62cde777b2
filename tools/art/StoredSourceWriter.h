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

// Everything stored at one density.
struct StoredSet {
  std::vector<StoredBytes> pictures;  // in the order of the enumeration
  std::vector<StoredBytes> appIcons;  // named by their size
  std::string windowIcon;
};

class StoredSourceWriter {
 public:
  // `single` at the window's own pixels, `dense` the same drawn at twice the size.
  std::string Source(const StoredSet& single, const StoredSet& dense) const;
};

}  // namespace kv::art
