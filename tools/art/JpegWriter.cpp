#include "JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace kv::art {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JumpOnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Everything libjpeg touches lives here, so that no C++ object with a destructor spans the setjmp.
bool EncodeRgb(const unsigned char* rgb, int width, int height, bool progressive, unsigned char** out,
               unsigned long* outSize, char* message) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JumpOnError;
  errors.message[0] = '\0';
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, outSize);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, JpegWriter::kQuality, TRUE);
  for (int c = 0; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  info.optimize_coding = TRUE;
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(rgb + static_cast<size_t>(info.next_scanline) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::string JpegWriter::Encode(const QImage& image, JpegKind kind) const {
  if (image.isNull()) throw std::runtime_error("empty picture");
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  // Rows of QImage are padded to 4 bytes; libjpeg wants them packed.
  std::string packed;
  const int rowBytes = rgb.width() * 3;
  packed.reserve(static_cast<size_t>(rowBytes) * rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    packed.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rowBytes);
  }
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  char message[JMSG_LENGTH_MAX];
  const bool ok = EncodeRgb(reinterpret_cast<const unsigned char*>(packed.data()), rgb.width(), rgb.height(),
                            kind == JpegKind::Progressive, &out, &outSize, message);
  std::string bytes;
  if (ok) bytes.assign(reinterpret_cast<const char*>(out), outSize);
  std::free(out);
  if (!ok) throw std::runtime_error(std::string("JPEG encoding failed: ") + message);
  return bytes;
}

}  // namespace kv::art
