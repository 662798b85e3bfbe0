# The whole set-up on a fresh Debian 12 machine: `make run` to play, `make test` to check.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench fuzz fuzz-driver format clean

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

# The suite runs as one GoogleTest binary so its summary closes the output, then the fuzz
# driver makes one fixed-seed pass over its corpus, the same on every run: every kept input,
# then about 250 mutated ones per target.
FUZZ_TEST_RUNS ?= 1750
test: build
	@$(XVFB_RUN) $(BUILD_DIR)/cornermart_tests
	@$(BUILD_DIR)/cornermart_fuzz --seed 1 --runs $(FUZZ_TEST_RUNS)

# libFuzzer on every fuzz target, built by clang with the address and undefined-behaviour
# sanitizers in a build folder of its own: `make fuzz FUZZ_SECONDS=600` gives each target ten
# minutes, FUZZ_PARALLEL at a time, FUZZ_TARGETS to pick some. New inputs it finds go to
# $(FUZZ_DIR)/corpus/<target>, failing ones to $(FUZZ_DIR)/findings; the kept corpus is only read.
FUZZ_DIR ?= build-libfuzzer
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 2
FUZZ_TARGETS ?= $(notdir $(wildcard tests/fuzz/corpus/*))
fuzz: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCORNERMART_LIBFUZZER=ON
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target libfuzzers
	@scripts/run-libfuzzer.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

# Our own fuzz driver for as long as asked: `make fuzz-driver SECONDS=600 SEED=7`; a failing
# input is saved in the build folder.
SECONDS ?= 60
SEED ?= $(shell date +%s)
fuzz-driver: build
	@$(BUILD_DIR)/cornermart_fuzz --seed $(SEED) --seconds $(SECONDS) --crash-dir $(BUILD_DIR)

# Benchmarks run on one core: a process the scheduler moves between cores of a shared machine
# measures the moves (frame times on one machine swung from 39 to 70 us unpinned).
BENCH_PIN ?= taskset -c 1
bench: build
	@$(XVFB_RUN) $(BENCH_PIN) $(BUILD_DIR)/cornermart_bench $(BENCH_ARGS)

# Eight game hours of the scripted player from a fresh save, through every mart the map cars
# reach. The game checks its invariants after every game minute (--check-invariants: the
# coins add up, no pooled object has two holders, buying customers show their bubbles, the
# shelves' demand matches the customers' orders); scripts/soak-check.py prints what it found,
# checks that the marts are finished within four hours and that the second half of the rest
# earns like the first. Not part of `make test`: it takes a few minutes. SOAK_PIN puts the run
# on one core of a shared machine (`make soak SOAK_PIN="taskset -c 14"`).
SOAK_DIR ?= $(BUILD_DIR)/soak
SOAK_PIN ?=
.PHONY: soak
soak: build
	@rm -rf $(SOAK_DIR) && mkdir -p $(SOAK_DIR)
	@$(SOAK_PIN) $(BUILD_DIR)/cornermart --headless --autoplay --seconds 28800 --check-invariants \
		--save-dir $(SOAK_DIR)/save --report $(SOAK_DIR)/timeline.csv \
		> $(SOAK_DIR)/summary.json 2> $(SOAK_DIR)/log.txt; \
	played=$$?; \
	python3 scripts/soak-check.py $(SOAK_DIR)/log.txt $(SOAK_DIR)/timeline.csv \
		$(SOAK_DIR)/summary.json; \
	checked=$$?; \
	if [ $$played -ne 0 ]; then \
		echo "soak: FAILED: the game exited with code $$played (its log: $(SOAK_DIR)/log.txt)"; \
	fi; \
	[ $$played -eq 0 ] && [ $$checked -eq 0 ]

# The suite (with the fuzz driver's pass) and two game hours of the scripted player under
# AddressSanitizer and UndefinedBehaviorSanitizer, built in a folder of their own; the first
# finding stops it with its stack trace. Not part of `make test`: about 15 minutes on four
# cores, and the first build of that folder about 35 more (three compilers).
SANITIZE_DIR ?= build-sanitize
.PHONY: sanitize
sanitize: deps
	@SANITIZE_DIR=$(SANITIZE_DIR) FUZZ_TEST_RUNS=$(FUZZ_TEST_RUNS) scripts/sanitize.sh

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
