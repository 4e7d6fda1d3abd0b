# Cascade: `make run` plays the game, `make test` runs every test. Both install what is missing.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
ARGS ?=

.PHONY: all deps build run test test-asan soak crash-test fuzz fuzz-build bench format clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/cascade $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) fuzz FUZZ_SECONDS=30

test-asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCASCADE_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# 1,000 autoplayed levels (200 runs of 5) across seeds, cohorts and both policies, under
# AddressSanitizer and UndefinedBehaviorSanitizer; `make test` runs a short form.
soak: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCASCADE_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS) --target cascade
	scripts/soak --binary $(ASAN_DIR)/cascade --runs $(or $(RUNS),200) --levels $(or $(LEVELS),5)

# 1,000 kill -9s at random moments of autoplayed levels, the store checked after each;
# `make test` runs a short form.
crash-test: build
	scripts/crash-test --binary $(BUILD_DIR)/cascade --trials $(or $(TRIALS),1000)

# Coverage-guided fuzzers over the tuning readers and the store (clang's libFuzzer), for
# FUZZ_SECONDS each (default 300: ten minutes in all); `make test` runs 30 s each.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCASCADE_FUZZ=ON -DCASCADE_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_tuning fuzz_store

fuzz: fuzz-build
	scripts/fuzz $(or $(FUZZ_SECONDS),300)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

format:
	find app engine game services demos tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
