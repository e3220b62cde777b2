#include "JpegDecoder.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "IoError.h"
#include "PictureError.h"

namespace kv {
namespace {

// libjpeg reports fatal errors through error_exit; the default one exits the process.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

extern "C" void JumpOnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings are never printed. A file cut inside the scan is only a warning to libjpeg (it pads
// the rest with grey), but for us the picture is broken. Other warnings still give a picture.
extern "C" void KeepWarning(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level >= 0) return;
  err->pub.num_warnings++;
  if (err->pub.msg_code == JWRN_JPEG_EOF && !err->truncated) {
    (*cinfo->err->format_message)(cinfo, err->message);
    err->truncated = true;
  }
}

// A progressive file may hold any number of scans, each a pass over the whole picture; past
// this many it is hostile, not a picture.
constexpr int kMaxScans = 1000;
// Progressive pictures keep all coefficients in memory; libjpeg fails cleanly beyond this.
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

extern "C" void LimitScans(j_common_ptr cinfo) {
  auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (dinfo->input_scan_number > kMaxScans) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "Too many scans in the picture");
    std::longjmp(err->jump, 1);
  }
}

enum class Stage { Ok, Failed, TooLarge };

// Plain C data only between setjmp and the library calls: no destructor may be skipped by the
// longjmp. The result buffer is allocated by the caller once the header is known.
struct Decoding {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
  int width = 0;
  int height = 0;
};

// Returns Failed with err.message set, TooLarge, or Ok with the header read and the
// decompressor started.
Stage Start(Decoding& d, const unsigned char* data, unsigned long size) {
  d.cinfo.err = jpeg_std_error(&d.err.pub);
  d.err.pub.error_exit = JumpOnError;
  d.err.pub.emit_message = KeepWarning;
  d.err.message[0] = '\0';
  d.err.truncated = false;
  if (setjmp(d.err.jump)) return Stage::Failed;
  jpeg_create_decompress(&d.cinfo);
  d.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  d.progress.progress_monitor = LimitScans;
  d.cinfo.progress = &d.progress;
  jpeg_mem_src(&d.cinfo, data, size);
  jpeg_read_header(&d.cinfo, TRUE);
  if (d.cinfo.image_width > static_cast<unsigned>(kMaxJpegSide) ||
      d.cinfo.image_height > static_cast<unsigned>(kMaxJpegSide))
    return Stage::TooLarge;
  d.cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.cinfo);
  d.width = static_cast<int>(d.cinfo.output_width);
  d.height = static_cast<int>(d.cinfo.output_height);
  return Stage::Ok;
}

Stage ReadRows(Decoding& d, unsigned char* out) {
  if (setjmp(d.err.jump)) return Stage::Failed;
  const std::size_t stride = static_cast<std::size_t>(d.width) * 3;
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    JSAMPROW row = out + stride * d.cinfo.output_scanline;
    jpeg_read_scanlines(&d.cinfo, &row, 1);
  }
  jpeg_finish_decompress(&d.cinfo);
  return d.err.truncated ? Stage::Failed : Stage::Ok;
}

}  // namespace

RgbImage DecodeJpeg(const void* data, std::size_t size) {
  if (size > std::numeric_limits<unsigned long>::max()) throw PictureError("Picture too large");
  // Heap-allocated so that the jmp_buf and the library state never move.
  auto d = std::make_unique<Decoding>();
  Stage stage = Start(*d, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
  RgbImage image;
  if (stage == Stage::Ok) {
    if (d->cinfo.output_components != 3) {
      stage = Stage::Failed;
      std::snprintf(d->err.message, sizeof d->err.message, "Unsupported colour layout");
    } else {
      image.width = d->width;
      image.height = d->height;
      image.rgb.resize(static_cast<std::size_t>(d->width) * d->height * 3);
      stage = ReadRows(*d, image.rgb.data());
    }
  }
  jpeg_destroy_decompress(&d->cinfo);
  if (stage == Stage::TooLarge) throw PictureError("Picture too large");
  if (stage == Stage::Failed) throw PictureError(d->err.message);
  return image;
}

RgbImage LoadJpegFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  const std::string name = ec ? path : full.lexically_normal().string();

  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw IoError(name, ReasonForErrno(errno));
  std::vector<unsigned char> bytes;
  int readError = 0;
  bool tooLarge = false;
  unsigned char chunk[16384];
  for (;;) {
    std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (bytes.size() + got > kMaxJpegFileBytes) {
      tooLarge = true;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < sizeof chunk) {
      if (std::ferror(file)) readError = errno ? errno : EIO;
      break;
    }
  }
  std::fclose(file);
  if (readError) throw IoError(name, ReasonForErrno(readError));
  if (tooLarge) throw IoError(name, "File too large");
  try {
    return DecodeJpeg(bytes.data(), bytes.size());
  } catch (const PictureError& e) {
    throw IoError(name, e.what());
  }
}

}  // namespace kv
