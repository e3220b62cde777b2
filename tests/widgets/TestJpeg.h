#pragma once
// Pictures for the tests, encoded here with libjpeg so that the tests need no files.
#include <QColor>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::test {

enum class JpegKind { Baseline, Progressive, Grayscale };

std::vector<std::uint8_t> EncodeJpeg(const QImage& image, JpegKind kind = JpegKind::Baseline);
// A picture of one colour; JPEG keeps flat colours within a step or two.
QImage Filled(int width, int height, const QColor& color);
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kv::test
