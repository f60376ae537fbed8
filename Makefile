# Front door of the build: every target first runs the shared set-up step.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
RELEASE_DIR ?= build-release
JOBS ?= $(shell nproc)
export BUILD_DIR

.PHONY: setup build play test bench sanitize release fuzz fuzz-replay package clean

setup:
	@scripts/setup.sh

build: setup
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@scripts/play.sh

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer. The art and sound of
# the main build are compiled in, so the generators are neither built nor run here.
sanitize: build
	@BUILD_DIR=$(SANITIZE_DIR) scripts/setup.sh -DCMAKE_BUILD_TYPE=Debug -DGRUBNIK_SANITIZE=ON \
	  -DGRUBNIK_BENCH=OFF -DGRUBNIK_ASSETS_FROM=$(abspath $(BUILD_DIR))
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# A Debian package of the game (build/package/grubnik3_*.deb).
package: build
	cmake --build $(BUILD_DIR) --target package

# The optimised build a packager makes; compiling it cleanly is the check.
# It compiles the art and sound of the main build in, as the sanitizer build does.
release: build
	@BUILD_DIR=$(RELEASE_DIR) scripts/setup.sh -DCMAKE_BUILD_TYPE=Release -DGRUBNIK_BENCH=OFF \
	  -DGRUBNIK_ASSETS_FROM=$(abspath $(BUILD_DIR))
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# libFuzzer harnesses in their own clang build folder (build-fuzz).
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES = clang libclang-rt-14-dev
fuzz:
	@EXTRA_PACKAGES="$(FUZZ_PACKAGES)" scripts/setup.sh
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz.sh run

fuzz-replay:
	@EXTRA_PACKAGES="$(FUZZ_PACKAGES)" scripts/setup.sh
	JOBS=$(JOBS) scripts/fuzz.sh replay

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(RELEASE_DIR) build-fuzz
