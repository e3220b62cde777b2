#include "TextFile.h"

#include <cstring>

#include "IoError.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv {
namespace {

constexpr std::size_t kBufferBytes = 128 * 1024;
constexpr char kEndOfFileByte = 26;

// Calls f(offset) for each LF in p[0, n) until f returns true; returns the offset just past
// that LF, or n when f never stopped. Sixteen bytes at a time: banks can be large.
template <class F>
std::size_t ForEachNewline(const char* p, std::size_t n, F&& f) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)));
    while (mask != 0) {
      std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
      if (f(at)) return at + 1;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < n; ++i) {
    if (p[i] == '\n' && f(i)) return i + 1;
  }
  return n;
}

// Appends p[0, n) to out without its CR bytes: a CR before LF belongs to the line end and a
// lone CR is dropped.
void AppendWithoutCr(std::string& out, const char* p, std::size_t n) {
  while (n > 0) {
    const void* cr = std::memchr(p, '\r', n);
    std::size_t take = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - p) : n;
    out.append(p, take);
    if (!cr) return;
    p += take + 1;
    n -= take + 1;
  }
}

}  // namespace

void TextFile::OpenRead(FileSystem& fs, const std::string& name) {
  Abandon();
  name_ = name;
  reader_ = fs.OpenRead(name);
  buf_.resize(kBufferBytes);
  pos_ = end_ = 0;
  at_eof_ = false;
  line_no_ = 0;
  mode_ = Mode::Reading;
}

void TextFile::Create(FileSystem& fs, const std::string& name) {
  Abandon();
  name_ = name;
  writer_ = fs.Create(name);
  line_no_ = 0;
  mode_ = Mode::Writing;
}

void TextFile::Close() {
  if (mode_ == Mode::Closed) throw IoError(name_, "File not open");
  Mode was = mode_;
  mode_ = Mode::Closed;
  reader_.reset();
  if (was == Mode::Writing) {
    auto writer = std::move(writer_);
    writer->Close();
  }
}

void TextFile::Abandon() noexcept {
  mode_ = Mode::Closed;
  reader_.reset();
  writer_.reset();
}

void TextFile::RequireMode(Mode m) {
  if (mode_ == m) return;
  if (mode_ == Mode::Closed) throw IoError(name_, "File not open");
  throw IoError(name_, m == Mode::Reading ? "File not open for input" : "File not open for output");
}

void TextFile::ThrowTooLong() {
  throw IoError(name_, "line " + std::to_string(line_no_ + 1) + " is longer than " +
                           std::to_string(kMaxLineBytes) + " bytes");
}

bool TextFile::Fill() {
  if (at_eof_) return false;
  pos_ = 0;
  end_ = reader_->Read(buf_.data(), buf_.size());
  if (end_ == 0) {
    at_eof_ = true;
    return false;
  }
  if (const void* eof = std::memchr(buf_.data(), kEndOfFileByte, end_)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(eof) - buf_.data());
    at_eof_ = true;  // nothing after byte 26 is ever read
  }
  return end_ > 0;
}

bool TextFile::Eof() {
  RequireMode(Mode::Reading);
  return pos_ == end_ && !Fill();
}

void TextFile::ReadLine(std::string& line) {
  RequireMode(Mode::Reading);
  line.clear();
  if (pos_ == end_ && !Fill()) return;
  // The limit counts the bytes before the line end; the CR of a CR LF end is not the line's.
  std::size_t raw = 0;
  bool last_cr = false;
  for (;;) {
    const char* p = buf_.data() + pos_;
    std::size_t n = end_ - pos_;
    const void* lf = std::memchr(p, '\n', n);
    std::size_t seg = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - p) : n;
    raw += seg;
    if (seg > 0) last_cr = p[seg - 1] == '\r';
    if (raw > kMaxLineBytes + 1) ThrowTooLong();
    AppendWithoutCr(line, p, seg);
    pos_ += seg;
    if (lf) {
      ++pos_;
      if (raw - (last_cr ? 1 : 0) > kMaxLineBytes) ThrowTooLong();
      break;
    }
    if (!Fill()) {
      if (raw > kMaxLineBytes) ThrowTooLong();
      break;
    }
  }
  ++line_no_;
}

void TextFile::SkipLine() {
  RequireMode(Mode::Reading);
  if (pos_ == end_ && !Fill()) return;
  for (;;) {
    const void* lf = std::memchr(buf_.data() + pos_, '\n', end_ - pos_);
    if (lf) {
      pos_ = static_cast<std::size_t>(static_cast<const char*>(lf) - buf_.data()) + 1;
      break;
    }
    pos_ = end_;
    if (!Fill()) break;
  }
  ++line_no_;
}

std::int64_t TextFile::CountRemainingLines() {
  RequireMode(Mode::Reading);
  std::int64_t count = 0;
  std::size_t open_line = 0;  // bytes of a line not yet ended
  bool prev_chunk_ends_cr = false;
  while (pos_ < end_ || Fill()) {
    const char* p = buf_.data() + pos_;
    std::size_t n = end_ - pos_;
    std::size_t line_start = 0;
    ForEachNewline(p, n, [&](std::size_t at) {
      const bool cr = at > 0 ? p[at - 1] == '\r' : prev_chunk_ends_cr;
      if (open_line + (at - line_start) - (cr ? 1 : 0) > kMaxLineBytes) ThrowTooLong();
      ++count;
      ++line_no_;
      open_line = 0;
      line_start = at + 1;
      return false;
    });
    open_line += n - line_start;
    prev_chunk_ends_cr = p[n - 1] == '\r';
    if (open_line > kMaxLineBytes + 1) ThrowTooLong();
    pos_ = end_;
  }
  if (open_line > 0) {  // a last line without a line end is still a line
    if (open_line > kMaxLineBytes) ThrowTooLong();
    ++count;
    ++line_no_;
  }
  return count;
}

void TextFile::SkipLines(std::int64_t lines) {
  RequireMode(Mode::Reading);
  bool in_line = false;
  while (lines > 0) {
    if (pos_ == end_ && !Fill()) {
      if (in_line) {
        --lines;
        ++line_no_;
      }
      return;
    }
    const char* p = buf_.data() + pos_;
    std::size_t n = end_ - pos_;
    std::size_t line_start = 0;
    std::size_t used = ForEachNewline(p, n, [&](std::size_t at) {
      ++line_no_;
      line_start = at + 1;
      return --lines == 0;
    });
    if (lines == 0) {
      pos_ += used;
      return;
    }
    if (line_start > 0) in_line = false;
    in_line = in_line || line_start < n;
    pos_ = end_;
  }
}

void TextFile::WriteLine(std::string_view line) {
  RequireMode(Mode::Writing);
  std::string out;
  out.reserve(line.size() + 2);
  out.append(line);
  out.append("\r\n");
  writer_->Write(out.data(), out.size());
  ++line_no_;
}

}  // namespace kv
