# The whole set-up on a fresh Debian 12 machine: `make run` to play, `make test` to check.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/cornermart $(ARGS)

# The suite runs as one GoogleTest binary so its summary closes the output.
test: build
	@$(BUILD_DIR)/cornermart_tests

bench: build
	@$(BUILD_DIR)/cornermart_bench $(BENCH_ARGS)

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
