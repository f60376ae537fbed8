# Front door of the build: every target first runs the shared set-up step.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
export BUILD_DIR

.PHONY: setup build play test bench clean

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

clean:
	rm -rf $(BUILD_DIR)
