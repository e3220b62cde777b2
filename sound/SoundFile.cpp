#include "SoundFile.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "DataFile.h"
#include "IoError.h"
#include "MediaError.h"
#include "WavFromFrame.h"

namespace kv {

namespace {

DataFile OpenChecked(const std::string& name) {
  try {
    return DataFile::Open(name, kMaxSoundFileBytes);
  } catch (const MediaError&) {
    throw;
  } catch (const IoError& e) {
    throw MediaError(e.file(), e.reason());
  }
}

}  // namespace

SDL_RWops* OpenSoundFile(const std::string& name) {
  DataFile file = OpenChecked(name);
  std::FILE* stream = ::fdopen(file.fd(), "rb");
  if (stream == nullptr) throw MediaError(name, ReasonForErrno(errno));
  file.Release();
  SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
  if (rw == nullptr) {
    std::fclose(stream);
    throw MediaError(name, SDL_GetError());
  }
  return rw;
}

std::vector<char> ReadSoundFile(const std::string& name) {
  DataFile file = OpenChecked(name);
  std::vector<char> bytes(static_cast<std::size_t>(file.size()));
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = ::read(file.fd(), bytes.data() + have, bytes.size() - have);
    if (got == 0) break;  // it shrank since it was opened
    if (got < 0) {
      if (errno == EINTR) continue;
      throw MediaError(name, ReasonForErrno(errno));
    }
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
  return bytes;
}

void CheckWav(SDL_RWops* stream, const std::string& name) {
  const Sint64 start = SDL_RWtell(stream);
  // SDL reads the whole header but only the last frame of the sound: the header is where a WAV
  // goes wrong, and the last frame tells that the sound is all there. A file whose chunks do not
  // walk is read whole, for SDL's own word on it.
  const std::int64_t frames = WavFromFrame::Frames(stream);
  SDL_RWops* view = frames > 0 ? WavFromFrame::Open(stream, frames - 1) : nullptr;
  SDL_RWops* checked = view != nullptr ? view : stream;
  if (view == nullptr) SDL_RWseek(stream, start, RW_SEEK_SET);
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  const bool ok = SDL_LoadWAV_RW(checked, 0, &format, &data, &length) != nullptr;
  const std::string reason = ok ? "" : SDL_GetError();
  SDL_FreeWAV(data);
  if (view != nullptr) SDL_RWclose(view);
  SDL_RWseek(stream, start, RW_SEEK_SET);
  if (!ok) throw MediaError(name, reason);
}

}  // namespace kv
