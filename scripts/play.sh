#!/usr/bin/env bash
# Starts the game. Until the game window exists this runs the headless simulator on a sample level.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
echo "The game window is not built yet: running grubnik-sim on levels/samples/first_steps.toml."
exec "$BUILD_DIR/tools/grubnik-sim" levels/samples/first_steps.toml
