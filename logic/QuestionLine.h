#pragma once
// One question line: decoding the stored bytes, cutting the plain line into its fields, and
// the mark that tells the right answer.
#include "GameState.h"

namespace kv {

inline constexpr char kFieldEnd = '*';
inline constexpr char kAnswerMark = '#';

// LineBuffer from stored to plain, in place; slot 0 of Fields is the scratch space.
void DecodeLine(GameState& s);

// Cuts LineBuffer at each '*' into Fields from slot 1; fields past slot 505 are dropped.
void SplitFields(GameState& s);

// For answer k (1 to 4), in field k + 2: a leading '#' makes k the right answer and is removed.
void ApplyAnswerMark(GameState& s, int k);

}  // namespace kv
