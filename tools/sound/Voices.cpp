#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::voice {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double RaisedCosine(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }
}  // namespace

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Swell(double t, double duration, double attack, double release) {
  double env = 1.0;
  if (t < attack) env *= RaisedCosine(t / attack);
  if (t > duration - release) env *= RaisedCosine((duration - t) / release);
  return env;
}

double Strike(double t, double duration, double attack, double decay, double release) {
  return Swell(t, duration, attack, release) * std::exp(-t / decay);
}

double Harmonics(double hz, double t, std::initializer_list<double> amps) {
  double sum = 0.0;
  int k = 1;
  for (double a : amps) sum += a * std::sin(kTwoPi * hz * k++ * t);
  return sum;
}

double Pad(double hz, double t, double duration) {
  // Two voices a few cents apart give a slow, gentle beating; the harmonics fall off fast so it
  // stays warm rather than buzzy.
  const double env = Swell(t, duration, 1.4, 1.8);
  const double a = Harmonics(hz * 1.0012, t, {1.0, 0.35, 0.16, 0.07, 0.03});
  const double b = Harmonics(hz / 1.0012, t, {1.0, 0.35, 0.16, 0.07, 0.03});
  return env * 0.5 * (a + b) / 1.6;
}

double Pluck(double hz, double t, double duration) {
  const double bright = std::exp(-t / 0.12);
  const double tone = std::sin(kTwoPi * hz * t) + 0.45 * bright * std::sin(kTwoPi * 2 * hz * t) +
                      0.2 * bright * std::sin(kTwoPi * 3 * hz * t);
  return Strike(t, duration, 0.004, 0.45, 0.08) * tone / 1.65;
}

double Pulse(double hz, double t, double duration) {
  return Strike(t, duration, 0.012, 0.22, 0.1) * Harmonics(hz, t, {1.0, 0.4, 0.1}) / 1.5;
}

double Tick(double hz, double t, double duration) {
  return Strike(t, duration, 0.0008, 0.006, 0.01) * std::sin(kTwoPi * hz * t);
}

double Reed(double hz, double t, double duration) {
  // Vibrato comes in only after the note has settled, as a player would do it.
  const double depth = 0.003 * RaisedCosine((t - 0.5) / 0.8);
  const double phase = hz * t - depth * hz / (kTwoPi * 5.0) * std::cos(kTwoPi * 5.0 * t);
  const double tone = std::sin(kTwoPi * phase) + 0.22 * std::sin(3 * kTwoPi * phase) +
                      0.08 * std::sin(5 * kTwoPi * phase);
  return Swell(t, duration, 0.3, 0.7) * tone / 1.3;
}

double Bell(double hz, double t, double duration) {
  // Partials a little off the harmonic series give the metal; the high ones die first.
  const double tone = 1.0 * std::exp(-t / 0.6) * std::sin(kTwoPi * hz * t) +
                      0.5 * std::exp(-t / 0.3) * std::sin(kTwoPi * 2.01 * hz * t) +
                      0.25 * std::exp(-t / 0.18) * std::sin(kTwoPi * 3.02 * hz * t) +
                      0.12 * std::exp(-t / 0.1) * std::sin(kTwoPi * 4.17 * hz * t);
  return Swell(t, duration, 0.003, 0.1) * tone / 1.87;
}

double Brass(double hz, double t, double duration, double release) {
  const double bright = 0.55 + 0.45 * std::exp(-t / 0.25);
  const double depth = 0.004 * RaisedCosine((t - 0.35) / 0.4);
  const double phase = hz * t - depth * hz / (kTwoPi * 5.5) * std::cos(kTwoPi * 5.5 * t);
  double tone = 0.0;
  double amp = 1.0;
  for (int k = 1; k <= 8; ++k) {
    tone += amp * std::sin(kTwoPi * k * phase);
    amp *= 0.62 * (k == 1 ? 1.0 : bright);
  }
  return Swell(t, duration, 0.03, release) * tone / 2.4;
}

double Timpani(double hz, double t, double duration) {
  // The pitch starts 12% high and settles; the phase is the integral of that pitch, so it
  // falls without a jump.
  const double phase = hz * t + hz * 0.12 * 0.05 * (1.0 - std::exp(-t / 0.05));
  return Strike(t, duration, 0.005, 0.45, 0.15) *
         (std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * 1.5 * phase));
}

}  // namespace kv::voice
