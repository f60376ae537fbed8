# Front door of the build: every target first runs the shared set-up step.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
export BUILD_DIR

.PHONY: setup build play test bench fuzz fuzz-replay clean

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

# libFuzzer harnesses in their own clang build folder (build-fuzz).
FUZZ_SECONDS ?= 60
fuzz: setup
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz.sh run

fuzz-replay: setup
	JOBS=$(JOBS) scripts/fuzz.sh replay

clean:
	rm -rf $(BUILD_DIR)
