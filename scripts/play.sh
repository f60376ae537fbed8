#!/usr/bin/env bash
# Starts the game on its menu (on a first run: the help page, then the new-player dialog).
# `make play` has built the game and the bundled levels first; extra arguments go to the game,
# for example `--level 1 3` to jump straight into a level or `--language de`.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: run this in a desktop session (or under xvfb-run to try it headless)." >&2
  exit 1
fi
echo "Starting $BUILD_DIR/shell/Grubnik3Main $*"
exec "$BUILD_DIR/shell/Grubnik3Main" "$@"
