#include "WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "IoError.h"

namespace kv {

namespace {

constexpr int kBitsPerSample = 16;
constexpr std::uint32_t kFmtChunkSize = 16;
constexpr std::uint16_t kPcmFormat = 1;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

std::uint16_t Get16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

Pcm16 ToPcm16(const std::vector<double>& signal, int rate) {
  Pcm16 out;
  out.rate = rate;
  out.samples.reserve(signal.size());
  for (double x : signal) {
    const double scaled = std::clamp(std::round(x * 32767.0), -32768.0, 32767.0);
    out.samples.push_back(static_cast<std::int16_t>(scaled));
  }
  return out;
}

std::vector<std::uint8_t> EncodeWav(const Pcm16& sound) {
  const auto data_bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  PutTag(out, "RIFF");
  Put32(out, 36 + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, kFmtChunkSize);
  Put16(out, kPcmFormat);
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(sound.rate));
  Put32(out, static_cast<std::uint32_t>(sound.rate * 2));  // bytes a second
  Put16(out, 2);                                           // bytes a frame
  Put16(out, kBitsPerSample);
  PutTag(out, "data");
  Put32(out, data_bytes);
  for (std::int16_t s : sound.samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

Pcm16 ReadWavFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError(path, ReasonForErrno(errno));
  const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    throw IoError(path, "not a RIFF/WAVE file");
  }
  Pcm16 out;
  int channels = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = Get32(b, at + 4);
    const std::size_t body = at + 8;
    if (size > b.size() - body) throw IoError(path, "chunk runs past the end");
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= kFmtChunkSize) {
      if (Get16(b, body) != kPcmFormat || Get16(b, body + 14) != kBitsPerSample) {
        throw IoError(path, "not 16-bit PCM");
      }
      channels = Get16(b, body + 2);
      out.rate = static_cast<int>(Get32(b, body + 4));
      if (channels < 1 || channels > 2) throw IoError(path, "not mono or stereo");
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (channels == 0) throw IoError(path, "data before format");
      const std::size_t frames = size / (2 * channels);
      out.samples.reserve(frames);
      for (std::size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) {
          sum += static_cast<std::int16_t>(Get16(b, body + 2 * (f * channels + c)));
        }
        out.samples.push_back(static_cast<std::int16_t>(sum / channels));
      }
      return out;
    }
    at = body + size + (size & 1);
  }
  throw IoError(path, "no sound data");
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw IoError(path, ReasonForErrno(errno));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw IoError(path, ReasonForErrno(errno));
}

}  // namespace kv
