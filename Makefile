# Cascade: `make run` plays the game, `make test` runs every test. Both install what is missing.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
WEB_DIR ?= build-web
WEB_PORT ?= 8765
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
ARGS ?=
# Every C++ source, for clang-format.
FORMAT_SOURCES = find app engine game services demos tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0

.PHONY: all deps build run install web serve-web web-test web-bench test test-asan soak crash-test fuzz fuzz-build bench format format-check clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/cascade $(ARGS)

# The game, its tuning files, fonts, desktop entry and icon under $(PREFIX) (bin/, share/).
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The phone build: build-web/ holds the page (index.html, cascade.js, .wasm, .data), each file
# with its brotli (.br) and gzip (.gz) copy beside it.
web: deps
	scripts/web-deps $(WEB_DIR)
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_DIR) -j $(JOBS) --target cascade
	scripts/web-compress $(WEB_DIR)

# Serves the page on http://127.0.0.1:$(WEB_PORT)/, the compressed copies to a browser that
# accepts them (a phone on the same network needs a secure origin for its service worker:
# localhost, or https).
serve-web: web
	node web/tests/page-server.mjs --build $(WEB_DIR) --port $(WEB_PORT)

# The web build played in headless Chromium with touch (web/tests/browser-test.mjs); the
# screenshots stay in build-web/test-artifacts.
web-test: web build web/tests/node_modules
	node web/tests/browser-test.mjs --build $(WEB_DIR) --native $(BUILD_DIR)/cascade

# The browser's frame costs against the desktop's, and the page's compressed download.
web-bench: web build web/tests/node_modules
	node web/tests/web-bench.mjs --build $(WEB_DIR) --native $(BUILD_DIR)/cascade

web/tests/node_modules: web/tests/package.json web/tests/package-lock.json
	cd web/tests && npm ci --no-audit --no-fund
	touch $@

# The suite twice: as shipped (RelWithDebInfo, asserts off), then with asserts on under
# AddressSanitizer and UndefinedBehaviorSanitizer (test-asan).
test: format-check build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan
	$(MAKE) fuzz FUZZ_SECONDS=30
	$(MAKE) web-test

# Debug: asserts on (the sanitizer build turns them on in any build type).
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCASCADE_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# 1,000 autoplayed levels (200 runs of 5) across seeds, cohorts and both policies, and a run on
# each corner of the tuning bounds, under AddressSanitizer and UndefinedBehaviorSanitizer;
# `make test` runs a short form.
soak: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCASCADE_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS) --target cascade
	scripts/soak --binary $(ASAN_DIR)/cascade --runs $(or $(RUNS),200) --levels $(or $(LEVELS),5) \
		--store-trials --corners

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

format: deps
	$(FORMAT_SOURCES) | xargs -0 clang-format -i

# Fails where a source differs from the committed .clang-format, naming the first line of each
# such file (`make format` mends them); the first step of `make test`.
format-check: deps
	@$(FORMAT_SOURCES) | xargs -0 clang-format --dry-run -Werror --ferror-limit=1 \
		|| { echo "These sources differ from .clang-format: 'make format' formats them."; exit 1; }

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
