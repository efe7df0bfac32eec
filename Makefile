# Thin wrapper over CMake + Ninja. Every target installs missing packages first.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 3
FUZZ_TARGETS ?=
FUZZ_CC ?= clang-16
FUZZ_CXX ?= clang++-16

.PHONY: deps configure build play test bench asan fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/bin/eggmerge $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Each benchmark prints its figures and its ratio to the target. BENCH_BASE=path/to/an/earlier/
# bench-game-level also pairs the level benchmark with that build (bench/paired-level.sh).
bench: build
	@for b in engine-frame content-build; do echo "== bench-$$b"; ./$(BUILD)/bin/bench-$$b --benchmark_min_time=0.2; done
	@for b in game-level render-frame window; do echo "== bench-$$b"; ./$(BUILD)/bin/bench-$$b; done
	@if [ -n "$(BENCH_BASE)" ]; then echo "== paired level"; bench/paired-level.sh $(BENCH_BASE) ./$(BUILD)/bin/bench-game-level --callgrind; fi

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEGG_SANITIZE=ON -DEGG_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS (default 60), FUZZ_PARALLEL at a time, built with clang and the
# sanitizers; FUZZ_TARGETS picks some. Failing inputs land in tests/fuzz/<target>/ and replay under make test.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=$(FUZZ_CC) \
		-DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DEGG_BUILD_FUZZERS=ON -DEGG_BUILD_TESTS=OFF -DEGG_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
