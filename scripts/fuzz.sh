#!/usr/bin/env bash
# The libFuzzer harnesses of tests/fuzz, built with clang in their own folder (build-fuzz).
#   scripts/fuzz.sh run [SECONDS]   fuzz each target for SECONDS (default FUZZ_SECONDS or 60),
#                                   growing a working corpus in build-fuzz/corpus
#   scripts/fuzz.sh replay          run every committed corpus input once, then fuzz each
#                                   target for 30 s (what CI calls)
#   scripts/fuzz.sh build           only build the harnesses
# A crash leaves its input in build-fuzz/crashes/<target>/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
TARGETS=(value_stream container level_read level_play level_source key_script players_file
  high_scores protocol update_list)
JOBS=${JOBS:-$(nproc)}
# The players and score harnesses write their files for every input: memory keeps them quick.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

build() {
  if [ ! -f "$FUZZ_DIR/build.ninja" ]; then
    local launcher=()
    if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    # Warnings stay visible but do not stop a harness build under a different compiler.
    cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DGRUBNIK_FUZZ=ON \
      -DGRUBNIK_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
  fi
  cmake --build "$FUZZ_DIR" -j "$JOBS" --target "${TARGETS[@]/#/fuzz_}"
}

# fuzz TARGET SECONDS: new inputs go to the working corpus, never into the committed one.
fuzz() {
  local target=$1 seconds=$2
  local work="$FUZZ_DIR/corpus/$target" crashes="$FUZZ_DIR/crashes/$target"
  mkdir -p "$work" "$crashes"
  echo "== fuzz_$target for ${seconds}s"
  "$FUZZ_DIR/fuzz/fuzz_$target" "$work" "tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$crashes/" 2>&1 | grep -E '^(==|INFO: Seed|stat::number_of_executed_units|stat::peak_rss|SUMMARY|.*property broken|.*ERROR)' || true
  # The pipeline hides libFuzzer's status: a crash shows as a fresh artifact.
  if compgen -G "$crashes/*" >/dev/null; then
    echo "fuzz_$target: crash inputs in $crashes" >&2
    return 1
  fi
}

replay() {
  local target=$1
  echo "== replay tests/fuzz/corpus/$target"
  "$FUZZ_DIR/fuzz/fuzz_$target" -runs=0 -timeout=20 "tests/fuzz/corpus/$target"
}

mode=${1:-run}
build
case "$mode" in
  build) ;;
  run)
    status=0
    for t in "${TARGETS[@]}"; do fuzz "$t" "${2:-${FUZZ_SECONDS:-60}}" || status=1; done
    exit $status
    ;;
  replay)
    status=0
    for t in "${TARGETS[@]}"; do replay "$t" || status=1; done
    for t in "${TARGETS[@]}"; do fuzz "$t" 30 || status=1; done
    exit $status
    ;;
  *)
    echo "usage: $0 [run [SECONDS] | replay | build]" >&2
    exit 2
    ;;
esac
