#!/usr/bin/env bash
# Starts the game on the first sample level. `make play` has built the game and the levels first.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: run this in a desktop session (or under xvfb-run to try it headless)." >&2
  exit 1
fi
echo "Starting $BUILD_DIR/shell/Grubnik3Main --level 1 1 --level-dir $BUILD_DIR/levels"
exec "$BUILD_DIR/shell/Grubnik3Main" --level 1 1 --level-dir "$BUILD_DIR/levels" "$@"
