#pragma once
#include <functional>
#include <string>

namespace kv {

// How a play that asked for notification ended.
enum class NotifyValue { Successful, Superseded, Aborted, Failure };

// What the game needs of a media player, and nothing more. Every operation but Open needs an
// open player; on a closed one they do nothing.
class MediaPlayer {
 public:
  using NotifyHandler = std::function<void(NotifyValue)>;

  virtual ~MediaPlayer() = default;

  virtual void SetFileName(const std::string& name) = 0;
  virtual const std::string& FileName() const = 0;

  // Closes what was open (stopping it at once), then opens FileName at its start. Throws
  // MediaError "<file>: <reason>"; the player is then closed.
  virtual void Open() = 0;
  // Returns at once. Plays from the current position, from the start when at the end; a paused
  // player resumes where it paused. The notify handler gets Successful only when the end of the
  // file is reached; a play ended any other way reports Aborted or Superseded. Never throws.
  virtual void Play() = 0;
  // Halts and returns when halted. Never throws.
  virtual void Stop() = 0;
  // Playing -> paused, paused -> playing, otherwise nothing. Never throws.
  virtual void Pause() = 0;
  // Position := 0: halts whatever plays and stands at the start. Never throws.
  virtual void Rewind() = 0;

  // Called on the interface thread from the event loop, never from inside an operation.
  virtual void SetOnNotify(NotifyHandler handler) = 0;
};

}  // namespace kv
