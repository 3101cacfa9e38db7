# What a person types: make run, make test, make bench.
BUILD ?= build
# The core's tests once more under AddressSanitizer and UBSan; only the core library and its
# tests are built there, at -O1 (faster to build, and the reports keep their lines).
ASAN_BUILD ?= build-asan
FRONTEND_SOURCES := $(shell find frontend/src frontend/index.html frontend/vite.config.ts frontend/package.json -type f 2>/dev/null)

.PHONY: all setup build build-sanitize frontend run lint format test test-core test-frontend test-e2e test-desktop bench clean

all: build

setup:
	@scripts/setup

frontend/dist/index.html: $(FRONTEND_SOURCES) | setup
	npm --prefix frontend run build

frontend: frontend/dist/index.html

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: setup frontend $(BUILD)/build.ninja
	cmake --build $(BUILD)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCOFFRELY_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g"

build-sanitize: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) --target core_tests

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/coffrely; else $(BUILD)/coffrely --serve; fi

# ESLint, Prettier and clang-format in check mode, and the core's include layers.
lint: setup
	@scripts/lint

# Prettier and clang-format applied in place.
format: setup
	@scripts/format

test: build build-sanitize
	@scripts/test-all $(BUILD) $(ASAN_BUILD)

bench: build
	$(BUILD)/coffrely_bench
	npm --prefix frontend run --silent bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) frontend/dist
