#pragma once
// Line-oriented text files with the game's own rules: LF or CR LF end a line, a lone CR is
// dropped, byte 26 ends the file, reading past the end gives an empty line, writing ends lines
// with CR LF. Bytes are never converted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FileSystem.h"
#include "LineMarks.h"

namespace kv {

// No question line comes near this; a longer line is a broken file, not a question. Only a line
// that is read is held to it: lines that are skipped or counted may be of any length.
inline constexpr std::size_t kMaxLineBytes = 65536;

class TextFile {
 public:
  enum class Mode { Closed, Reading, Writing };

  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void OpenRead(FileSystem& fs, const std::string& name);
  void Create(FileSystem& fs, const std::string& name);
  // Throws IoError ("File not open") when nothing is open; a writer's flush may fail too.
  void Close();
  // Forgets the file without reporting anything: for cleaning up after a failure.
  void Abandon() noexcept;

  Mode mode() const { return mode_; }
  bool IsOpen() const { return mode_ != Mode::Closed; }
  const std::string& name() const { return name_; }

  // True when no line is left (no byte left, or byte 26 next).
  bool Eof();
  // Reads the next line into line (empty past the end). Throws IoError for a line longer
  // than kMaxLineBytes, naming the line.
  void ReadLine(std::string& line);
  // Like ReadLine, but a line longer than kMaxLineBytes is passed over without being kept:
  // the result is then false and line is empty.
  bool TryReadLine(std::string& line);
  // Lines passed so far: the number of the line just read, or 0 at the start.
  std::int64_t line_number() const { return line_no_; }
  // Passes over the next line without keeping it (nothing past the end).
  void SkipLine();
  // Passes over the next n lines (fewer when the file ends first).
  void SkipLines(std::int64_t n);
  // Counts the lines left, to the end, whatever their length. With marks, also remembers
  // where some of them start, for GoToLine.
  std::int64_t CountRemainingLines(LineMarks* marks = nullptr);
  // After CountRemainingLines(&marks): makes line (0 for the first line of the file) the next
  // to be read, with a seek to the nearest mark before it and a skip of the few lines between.
  void GoToLine(const LineMarks& marks, std::int64_t line);
  // Appends the line and CR LF.
  void WriteLine(std::string_view line);

 private:
  bool Fill();  // more bytes into the buffer; false at the end
  std::size_t ReadMore();  // the next bytes into the buffer, as they are; 0 at the end
  void RequireMode(Mode m);
  [[noreturn]] void ThrowTooLong(std::int64_t line);

  Mode mode_ = Mode::Closed;
  std::string name_;
  std::unique_ptr<ByteReader> reader_;
  std::unique_ptr<ByteWriter> writer_;
  // Small at first, larger when a file turns out to be large: most files the game reads are a
  // few lines, and a fresh large buffer for each of them costs more than reading them.
  std::unique_ptr<char[]> buf_;
  std::size_t capacity_ = 0;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t buf_offset_ = 0;  // where buf_[0] is in the file
  bool at_eof_ = false;  // the reader gave 0, or byte 26 was met
  std::int64_t line_no_ = 0;  // lines read so far, for error texts
};

}  // namespace kv
