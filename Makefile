# What a person types: make run, make test, make bench.
BUILD ?= build
# The core's tests once more under AddressSanitizer and UBSan; only the core library and its
# tests are built there, at -O1 (faster to build, and the reports keep their lines).
ASAN_BUILD ?= build-asan
# The Windows build, cross-built with mingw-w64 and tested under Wine (make test-windows). Its
# libraries are built once from Debian's source packages into $(WINDOWS_BUILD)/deps.
WINDOWS_BUILD ?= build-windows
FRONTEND_SOURCES := $(shell find frontend/src frontend/index.html frontend/vite.config.ts frontend/package.json -type f 2>/dev/null)

.PHONY: all setup build build-sanitize build-windows frontend run lint format test test-windows test-core test-frontend test-e2e test-desktop bench clean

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

# The page is embedded by the Linux build's own embed_assets, so the Linux build comes first.
build-windows: build
	scripts/windows-deps $(WINDOWS_BUILD)/deps
	@# Optimised and without debug information, as the Windows binaries are used and tested here; CI builds them on every run.
	@test -f $(WINDOWS_BUILD)/build.ninja || cmake -S . -B $(WINDOWS_BUILD) -G Ninja \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DCOFFRELY_WERROR=ON \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	  -DCOFFRELY_WINDOWS_DEPS=$(CURDIR)/$(WINDOWS_BUILD)/deps/prefix -DCOFFRELY_HOST_TOOLS=$(CURDIR)/$(BUILD)
	cmake --build $(WINDOWS_BUILD)

test-windows: build-windows
	@scripts/test-windows $(WINDOWS_BUILD) $(BUILD)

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD) frontend/dist
