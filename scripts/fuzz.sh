#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each briefly on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=address,undefined" -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  if [ -d "fuzz/seeds/$name" ]; then cp -n fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true; fi
  # The question lines take inputs past the line limit (65536 bytes), so that its seed with an
  # over-long line is fuzzed whole.
  max_len=65536
  [ "$name" = fuzz_question_lines ] && max_len=$((3 * 65536))
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
done
