#!/usr/bin/env bash
# Touches one logic/ source file and times the rebuild of everything the build makes (`ninja`
# with no target), against compiling that one file alone, in turns in the same run; ccache is
# switched off for both, so the compile is real. Goal: the rebuild in at most 3 s.
#   bench/rebuild.sh [SOURCE]   default logic/TextFile.cpp; KV_BUILD (default build/) is the
#                               configured Ninja build folder, KV_REBUILD_ROUNDS the rounds (5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${KV_BUILD:-$root/build}")
source=$(realpath "$root/${1:-logic/TextFile.cpp}")
rounds=${KV_REBUILD_ROUNDS:-5}
ninja -C "$build" > /dev/null  # start from an up-to-date build

python3 - "$build" "$source" "$rounds" <<'PY'
import json, os, re, shlex, statistics, subprocess, sys, tempfile, time

build, source, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
env = dict(os.environ, CCACHE_DISABLE="1")

entry = next(e for e in json.load(open(os.path.join(build, "compile_commands.json")))
             if os.path.realpath(os.path.join(e["directory"], e["file"])) == source)
args = shlex.split(entry["command"])
if os.path.basename(args[0]) == "ccache":
    args = args[1:]
# The lone compile writes elsewhere, so that it does not disturb the build's own object.
scratch = tempfile.mkdtemp()
i = args.index("-o")
args[i + 1] = os.path.join(scratch, "alone.o")
args = [a for a in args if a not in ("-MD",)]
if "-MF" in args:
    j = args.index("-MF")
    del args[j:j + 2]
if "-MT" in args:
    j = args.index("-MT")
    del args[j:j + 2]

def rebuild():
    os.utime(source)
    t = time.perf_counter()
    out = subprocess.run(["ninja", "-C", build], env=env, capture_output=True, text=True, check=True).stdout
    d = time.perf_counter() - t
    steps = re.findall(r"^\[\d+/(\d+)\]", out, re.M)
    return d, int(steps[-1]) if steps else 0

def compile_alone():
    t = time.perf_counter()
    subprocess.run(args, cwd=entry["directory"], env=env, check=True)
    return time.perf_counter() - t

rebuilds, compiles, steps = [], [], 0
for _ in range(rounds):
    d, steps = rebuild()
    rebuilds.append(d)
    compiles.append(compile_alone())
r, c = statistics.median(rebuilds), statistics.median(compiles)
print(f"touch {os.path.relpath(source)}: rebuild median {r:.2f} s in {steps} steps   "
      f"compiling it alone {c:.2f} s   ratio {r / c:.1f}   goal: rebuild <= 3 s   {'ok' if r <= 3 else 'MISSED'}")
sys.exit(0 if r <= 3 else 1)
PY
