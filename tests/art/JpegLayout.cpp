#include "JpegLayout.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace kv::test {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void JumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

bool ReadHeader(const unsigned char* data, unsigned long size, JpegLayout* layout, char* message) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JumpOnError;
  if (setjmp(errors.jump)) {
    (*info.err->format_message)(reinterpret_cast<j_common_ptr>(&info), message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  layout->width = static_cast<int>(info.image_width);
  layout->height = static_cast<int>(info.image_height);
  layout->components = info.num_components;
  layout->fullResolution = true;
  for (int c = 0; c < info.num_components; ++c) {
    if (info.comp_info[c].h_samp_factor != 1 || info.comp_info[c].v_samp_factor != 1) {
      layout->fullResolution = false;
    }
  }
  layout->progressive = jpeg_has_multiple_scans(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

JpegLayout ReadJpegLayout(std::string_view bytes) {
  JpegLayout layout;
  char message[JMSG_LENGTH_MAX] = "";
  if (!ReadHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &layout, message)) {
    throw std::runtime_error(message);
  }
  return layout;
}

}  // namespace kv::test
