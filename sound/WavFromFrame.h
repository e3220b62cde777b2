#pragma once
#include <SDL_rwops.h>

#include <cstdint>

namespace kv {

// A WAV file seen from one of its frames on: the same header, its sound starting at that frame.
// The mixer's own seek in a WAV music lands only on whole seconds (SDL_mixer 2.6), so a music
// that must go on from an exact frame is loaded from this view instead. The view reads through
// the file's stream, which must outlive it; closing the view leaves the file open.
class WavFromFrame {
 public:
  // The view, or nullptr when the file's chunks cannot be walked or the frame lies past its end.
  // Frames are the file's own (at its own rate). The stream's position is not kept.
  static SDL_RWops* Open(SDL_RWops* file, std::int64_t frame);
  // The file's frames per second, 0 when its chunks cannot be walked.
  static int Rate(SDL_RWops* file);
  // The frames of its sound as its header gives them, -1 when its chunks cannot be walked.
  static std::int64_t Frames(SDL_RWops* file);
};

}  // namespace kv
