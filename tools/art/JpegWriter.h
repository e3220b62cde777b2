#pragma once
// Encodes pictures with libjpeg itself: three components at full resolution, so that small
// coloured letters stay crisp.
#include <QImage>
#include <string>

namespace kv::art {

enum class JpegKind { Baseline, Progressive };

class JpegWriter {
 public:
  static constexpr int kQuality = 92;

  // The JPEG bytes of `image`; throws std::runtime_error with libjpeg's reason on failure.
  std::string Encode(const QImage& image, JpegKind kind) const;
};

}  // namespace kv::art
