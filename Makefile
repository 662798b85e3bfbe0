# The whole set-up on a fresh Debian 12 machine: `make run` to play, `make test` to check.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench fuzz format clean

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
# driver makes one fixed-seed pass over its corpus, the same on every run.
FUZZ_TEST_RUNS ?= 500
test: build
	@$(XVFB_RUN) $(BUILD_DIR)/cornermart_tests
	@$(BUILD_DIR)/cornermart_fuzz --seed 1 --runs $(FUZZ_TEST_RUNS)

# Fuzzing for as long as asked: `make fuzz SECONDS=600 SEED=7`; a failing input is saved in
# the build folder.
SECONDS ?= 60
SEED ?= $(shell date +%s)
fuzz: build
	@$(BUILD_DIR)/cornermart_fuzz --seed $(SEED) --seconds $(SECONDS) --crash-dir $(BUILD_DIR)

# Benchmarks run on one core: a process the scheduler moves between cores of a shared machine
# measures the moves (frame times on one machine swung from 39 to 70 us unpinned).
BENCH_PIN ?= taskset -c 1
bench: build
	@$(XVFB_RUN) $(BENCH_PIN) $(BUILD_DIR)/cornermart_bench $(BENCH_ARGS)

# Eight game hours of the scripted player from a fresh save, through every mart the map cars
# reach: the coins per served customer of every hour after the last mart is finished stay
# within 20 % of the first such hour. Not part of `make test`: it takes about two minutes.
SOAK_DIR ?= $(BUILD_DIR)/soak
.PHONY: soak
soak: build
	@rm -rf $(SOAK_DIR) && mkdir -p $(SOAK_DIR)
	@$(BUILD_DIR)/cornermart --headless --autoplay --seconds 28800 --save-dir $(SOAK_DIR)/save \
		--report $(SOAK_DIR)/timeline.csv > $(SOAK_DIR)/summary.json 2> $(SOAK_DIR)/log.txt
	@python3 scripts/soak-check.py $(SOAK_DIR)/timeline.csv $(SOAK_DIR)/summary.json

# The suite (with the fuzz driver's pass) and two game hours of the scripted player under
# AddressSanitizer and UndefinedBehaviorSanitizer, built in a folder of their own; the first
# finding stops it with its stack trace. Not part of `make test`: about 15 minutes on four
# cores, and the first build of that folder about 35 more (three compilers).
SANITIZE_DIR ?= build-sanitize
.PHONY: sanitize
sanitize: deps
	@SANITIZE_DIR=$(SANITIZE_DIR) scripts/sanitize.sh

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
