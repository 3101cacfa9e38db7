# What a person types: make run, make test, make bench.
BUILD ?= build
FRONTEND_SOURCES := $(shell find frontend/src frontend/index.html frontend/vite.config.ts frontend/package.json -type f 2>/dev/null)

.PHONY: all setup build frontend run test test-core test-frontend test-e2e test-desktop bench clean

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

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/coffrely; else $(BUILD)/coffrely --serve; fi

test: build
	@scripts/test-all $(BUILD)

bench: build
	$(BUILD)/coffrely_bench

clean:
	rm -rf $(BUILD) frontend/dist
