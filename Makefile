# The two commands: `make run` (set up, build, run the benchmark report) and
# `make test` (set up, build, run every test). `make perf` measures Vistrum
# beside its peers (Xlib, cairo, memory moves) and prints the table of goals.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
SOAK_ROUNDS ?= 200
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test perf setup build test-sanitize fuzz soak clean

# Builds only the program and its companion files, then runs the report.
run: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target vistrum_program
	$(BUILD)/bin/vistrum --run

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

perf: build
	$(BUILD)/perf/perf_table

setup:
	@scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Every test once more, built with AddressSanitizer and UBSan.
test-sanitize: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVISTRUM_SANITIZE=ON -DVISTRUM_PERF=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Every fuzz target, built with clang and libFuzzer, FUZZ_SECONDS each
# (FUZZ_TARGETS names some of them); crashing inputs land in
# $(FUZZ_BUILD)/crashes/<target>/.
fuzz:
	@scripts/setup.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVISTRUM_FUZZ=ON -DVISTRUM_PERF=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Every benchmark SOAK_ROUNDS times in one run of the release build.
soak: build
	perf/soak/soak.sh $(BUILD)/bin/vistrum $(SOAK_ROUNDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
