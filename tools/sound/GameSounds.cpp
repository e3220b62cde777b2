#include "GameSounds.h"

#include <cmath>
#include <vector>

#include "Track.h"
#include "Voices.h"

namespace kv {

namespace {

using voice::MidiHz;

// Peaks well below full scale: music and an effect are mixed together, and the sum must not clip.
constexpr double kMusicPeak = 0.40;
constexpr double kEffectPeak = 0.52;

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr double kBar = 4 * kBeat;
constexpr double kChordLength = 2 * kBar;

struct Chord {
  int bass;
  std::array<int, 3> pad;
};

// Am F Dm E | Am C F E: the E at the end leans back into the A minor of the start.
constexpr std::array<Chord, 8> kChords = {{
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {38, {57, 62, 65}},
    {40, {56, 59, 64}},
    {45, {57, 60, 64}},
    {48, {55, 60, 64}},
    {41, {57, 60, 65}},
    {40, {56, 59, 64}},
}};
constexpr double kMusicLength = kChords.size() * kChordLength;

// The upper voice of the second half, one long note a bar.
constexpr std::array<int, 8> kReedLine = {76, 72, 79, 76, 77, 81, 80, 76};

// Which chord tone each eighth of an arpeggio bar plays (3 = the root two octaves up).
constexpr std::array<int, 8> kArpPattern = {0, 1, 2, 3, 2, 1, 2, 1};

void AddEcho(Track& track, double start, double duration, double hz, double gain) {
  // A dotted-eighth echo, twice, each quieter.
  constexpr double kDelay = 1.5 * kBeat / 2;
  double g = gain;
  for (int i = 0; i < 3; ++i, g *= 0.32) {
    track.Add(start + i * kDelay, duration,
              [hz, g, duration](double t) { return g * voice::Pluck(hz, t, duration); });
  }
}

}  // namespace

Pcm16 MakeMusicLoop() {
  Track track(kMusicLength, /*loop=*/true);
  for (std::size_t c = 0; c < kChords.size(); ++c) {
    const Chord& chord = kChords[c];
    const double at = c * kChordLength;
    const bool second_half = c >= kChords.size() / 2;

    // The pad overlaps into the next chord by its release, wrapping at the end of the loop.
    for (int note : chord.pad) {
      const double hz = MidiHz(note);
      const double length = kChordLength + 1.8;
      track.Add(at, length, [hz, length](double t) { return 0.11 * voice::Pad(hz, t, length); });
    }

    // A heartbeat in the bass: a thump on each beat, doubled on the first and third.
    const double bass_hz = MidiHz(chord.bass);
    for (int beat = 0; beat < 8; ++beat) {
      const double t0 = at + beat * kBeat;
      const double accent = (beat % 2 == 0) ? 0.26 : 0.16;
      track.Add(t0, 0.7, [bass_hz, accent](double t) { return accent * voice::Pulse(bass_hz, t, 0.7); });
      if (beat % 2 == 0) {
        track.Add(t0 + 0.22, 0.6, [bass_hz](double t) { return 0.11 * voice::Pulse(bass_hz, t, 0.6); });
      }
    }

    // The clock: tick and tock on every eighth, barely there.
    for (int eighth = 0; eighth < 16; ++eighth) {
      const double hz = (eighth % 2 == 0) ? 2600.0 : 2050.0;
      const double gain = (eighth % 4 == 0) ? 0.05 : 0.03;
      track.Add(at + eighth * kBeat / 2, 0.05, [hz, gain](double t) { return gain * voice::Tick(hz, t, 0.05); });
    }

    // Arpeggios: in the second bar of each chord, in both bars in the second half.
    for (int bar = second_half ? 0 : 1; bar < 2; ++bar) {
      for (std::size_t e = 0; e < kArpPattern.size(); ++e) {
        const int idx = kArpPattern[e];
        const int note = (idx == 3) ? chord.bass + 24 : chord.pad[idx] + 12;
        AddEcho(track, at + bar * kBar + e * kBeat / 2, 1.2, MidiHz(note), 0.075);
      }
    }

    if (second_half) {
      for (int bar = 0; bar < 2; ++bar) {
        const double hz = MidiHz(kReedLine[(c - kChords.size() / 2) * 2 + bar]);
        const double length = kBar + 0.6;
        track.Add(at + bar * kBar, length, [hz, length](double t) { return 0.07 * voice::Reed(hz, t, length); });
      }
    }
  }
  track.Normalize(kMusicPeak);
  track.StartAtQuietCrossing(0.02);
  return ToPcm16(track.samples());
}

Pcm16 MakeRightChime() {
  constexpr double kLength = 1.5;
  Track track(kLength, /*loop=*/false);
  // E6 G#6 B6 and the high E, 70 ms apart: a bright major "ding".
  constexpr std::array<int, 4> kNotes = {88, 92, 95, 100};
  for (std::size_t i = 0; i < kNotes.size(); ++i) {
    const double hz = MidiHz(kNotes[i]);
    const double at = 0.07 * i;
    const double length = kLength - at;
    const double gain = (i + 1 == kNotes.size()) ? 0.7 : 1.0;
    track.Add(at, length, [hz, length, gain](double t) { return gain * voice::Bell(hz, t, length); });
  }
  track.Normalize(kEffectPeak);
  track.FadeOutEnd(0.35);
  return ToPcm16(track.samples());
}

Pcm16 MakeWrongFall() {
  constexpr double kLength = 1.2;
  constexpr double kFromHz = 392.0;     // G4 ...
  constexpr double kOctaveTime = 0.95;  // ... down an octave in this time, then a little more
  Track track(kLength, /*loop=*/false);
  track.Add(0.0, kLength, [](double t) {
    // Exponential slide: the phase is the integral of kFromHz * 2^(-t / kOctaveTime).
    constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
    const double k = std::log(2.0) / kOctaveTime;
    const double phase = kFromHz * (1.0 - std::exp(-k * t)) / k;
    const double wobble = 1.0 + 0.25 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.4);
    const double tone = std::sin(kTwoPi * phase) + 0.3 * std::sin(2 * kTwoPi * phase) +
                        0.12 * std::sin(3 * kTwoPi * phase);
    return voice::Swell(t, kLength, 0.03, 0.35) * wobble * tone;
  });
  track.Normalize(kEffectPeak);
  track.FadeOutEnd(0.02);
  return ToPcm16(track.samples());
}

Pcm16 MakeMillionFanfare() {
  constexpr double kLength = 4.2;
  Track track(kLength, /*loop=*/false);
  auto brass = [&track](double at, double length, int note, double gain, double release = 0.12) {
    const double hz = MidiHz(note);
    track.Add(at, length,
              [hz, length, gain, release](double t) { return gain * voice::Brass(hz, t, length, release); });
  };
  // Three quick E's, up to A, C#, E and the long high A over the full chord.
  brass(0.00, 0.14, 64, 0.8);
  brass(0.15, 0.14, 64, 0.8);
  brass(0.30, 0.14, 64, 0.8);
  brass(0.45, 0.47, 69, 1.0);
  brass(0.95, 0.22, 73, 0.9);
  brass(1.20, 0.22, 76, 0.9);
  constexpr double kHoldAt = 1.45;
  constexpr double kHold = 2.5;
  constexpr double kHoldRelease = 0.7;  // the chord dies away rather than stops
  brass(kHoldAt, kHold, 81, 1.0, kHoldRelease);
  for (int note : {57, 64, 69, 73}) brass(kHoldAt, kHold, note, 0.45, kHoldRelease);

  for (double at : {0.45, 1.45, 1.63}) {
    track.Add(at, 1.4, [](double t) { return 0.9 * voice::Timpani(MidiHz(45), t, 1.4); });
  }
  // Sparkle over the held chord.
  for (double start : {1.5, 2.5}) {
    int i = 0;
    for (int note : {93, 97, 100, 105}) {
      const double hz = MidiHz(note);
      track.Add(start + 0.08 * i++, 1.0, [hz](double t) { return 0.25 * voice::Bell(hz, t, 1.0); });
    }
  }
  track.Normalize(kEffectPeak);
  track.FadeOutEnd(0.3);
  return ToPcm16(track.samples());
}

}  // namespace kv
