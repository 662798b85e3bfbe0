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

# Without a desktop, the window and render tests get a virtual X display (Xvfb), big enough
# for the 720 x 1280 reference screen.
XVFB_RUN = $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1440x1440x24")

# The suite runs as one GoogleTest binary so its summary closes the output.
test: build
	@$(XVFB_RUN) $(BUILD_DIR)/cornermart_tests

bench: build
	@$(XVFB_RUN) $(BUILD_DIR)/cornermart_bench $(BENCH_ARGS)

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
