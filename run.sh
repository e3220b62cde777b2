#!/usr/bin/env bash
# Installs what is missing, builds, prepares build/game and starts the game there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: set DISPLAY (for example start Xvfb :99 and export DISPLAY=:99) to play." >&2
  exit 2
fi
cd build/game
exec ../kvizarij
