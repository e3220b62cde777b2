#include "WavFromFrame.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kv {

namespace {

std::uint32_t Le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Where the sound data begins and how long it is, with the format's rate and frame size.
struct Layout {
  std::int64_t data_start = 0;
  std::uint32_t data_size = 0;
  std::uint32_t rate = 0;
  std::uint16_t block_align = 0;
};

bool ReadAt(SDL_RWops* file, std::int64_t at, void* into, std::size_t size) {
  return SDL_RWseek(file, at, RW_SEEK_SET) == at && SDL_RWread(file, into, 1, size) == size;
}

bool Walk(SDL_RWops* file, Layout& layout) {
  std::uint8_t head[12];
  if (!ReadAt(file, 0, head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return false;
  std::int64_t at = 12;
  for (;;) {
    std::uint8_t chunk[8];
    if (!ReadAt(file, at, chunk, sizeof chunk)) return false;
    const std::uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      std::uint8_t format[16];
      if (size < sizeof format || !ReadAt(file, at + 8, format, sizeof format)) return false;
      layout.rate = Le32(format + 4);
      layout.block_align = Le16(format + 12);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      layout.data_start = at + 8;
      layout.data_size = size;
      return layout.rate > 0 && layout.block_align > 0;
    }
    at += 8 + static_cast<std::int64_t>(size) + (size & 1);
  }
}

// The view's state: the header as read (its data size cut down), then the file from the frame.
struct View {
  SDL_RWops* file;
  std::vector<std::uint8_t> header;
  std::int64_t skip;  // bytes of sound left out
  std::int64_t size;  // of the whole view
  std::int64_t at = 0;
};

View& Of(SDL_RWops* rw) { return *static_cast<View*>(rw->hidden.unknown.data1); }

Sint64 ViewSize(SDL_RWops* rw) { return Of(rw).size; }

Sint64 ViewSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  View& v = Of(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? v.at : v.size;
  if (base + offset < 0) return SDL_SetError("seek before the start");
  v.at = base + offset;
  return v.at;
}

size_t ViewRead(SDL_RWops* rw, void* into, size_t size, size_t count) {
  View& v = Of(rw);
  if (size == 0) return 0;
  auto* out = static_cast<std::uint8_t*>(into);
  const std::int64_t wanted = std::min<std::int64_t>(static_cast<std::int64_t>(size * count), std::max<std::int64_t>(0, v.size - v.at));
  std::int64_t done = 0;
  const auto header_size = static_cast<std::int64_t>(v.header.size());
  if (v.at < header_size) {
    done = std::min(wanted, header_size - v.at);
    std::memcpy(out, v.header.data() + v.at, static_cast<std::size_t>(done));
  }
  if (done < wanted) {
    const std::int64_t from = v.at + done + v.skip;
    if (SDL_RWseek(v.file, from, RW_SEEK_SET) == from) {
      done += static_cast<std::int64_t>(SDL_RWread(v.file, out + done, 1, static_cast<std::size_t>(wanted - done)));
    }
  }
  v.at += done;
  return static_cast<size_t>(done) / size;
}

size_t ViewWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int ViewClose(SDL_RWops* rw) {
  delete &Of(rw);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

int WavFromFrame::Rate(SDL_RWops* file) {
  Layout layout;
  return Walk(file, layout) ? static_cast<int>(layout.rate) : 0;
}

std::int64_t WavFromFrame::Frames(SDL_RWops* file) {
  Layout layout;
  return Walk(file, layout) ? layout.data_size / layout.block_align : -1;
}

SDL_RWops* WavFromFrame::Open(SDL_RWops* file, std::int64_t frame) {
  Layout layout;
  if (!Walk(file, layout)) return nullptr;
  const std::int64_t skip = frame * layout.block_align;
  if (skip > layout.data_size) return nullptr;
  auto view = new View{file, std::vector<std::uint8_t>(static_cast<std::size_t>(layout.data_start)), skip, 0};
  if (!ReadAt(file, 0, view->header.data(), view->header.size())) {
    delete view;
    return nullptr;
  }
  const std::uint32_t left = layout.data_size - static_cast<std::uint32_t>(skip);
  std::uint8_t* size_field = view->header.data() + layout.data_start - 4;
  for (int i = 0; i < 4; ++i) size_field[i] = static_cast<std::uint8_t>(left >> (8 * i));
  view->size = layout.data_start + left;
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) {
    delete view;
    return nullptr;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = ViewSize;
  rw->seek = ViewSeek;
  rw->read = ViewRead;
  rw->write = ViewWrite;
  rw->close = ViewClose;
  rw->hidden.unknown.data1 = view;
  return rw;
}

}  // namespace kv
