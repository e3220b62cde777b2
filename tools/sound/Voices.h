#pragma once
// The building blocks of every sound: pitches, envelopes and a few instrument voices. All are
// pure functions of time, so a sound comes out the same on every run.
#include <initializer_list>

namespace kv::voice {

// Equal temperament, A4 = MIDI 69 = 440 Hz.
double MidiHz(double note);

// Smooth rise over attack and smooth fall over the last release seconds of duration (raised
// cosine), so no note starts or ends with a step.
double Swell(double t, double duration, double attack, double release);
// Like Swell, then dying away with time constant decay.
double Strike(double t, double duration, double attack, double decay, double release);

// Sum of harmonics k * hz with the given amplitudes (first = fundamental), at time t.
double Harmonics(double hz, double t, std::initializer_list<double> amps);

// Instruments. Each takes the note's own time t and length, and peaks near 1 before gain.
double Pad(double hz, double t, double duration);          // soft, slowly swelling chord voice
double Pluck(double hz, double t, double duration);        // short plucked string
double Pulse(double hz, double t, double duration);        // soft low thump
double Tick(double hz, double t, double duration);         // tiny clock tick
double Reed(double hz, double t, double duration);         // hollow held tone with late vibrato
double Bell(double hz, double t, double duration);         // bright chime with inharmonic partials
double Brass(double hz, double t, double duration, double release = 0.12);  // bright attack that mellows
double Timpani(double hz, double t, double duration);      // low drum with a falling pitch

}  // namespace kv::voice
