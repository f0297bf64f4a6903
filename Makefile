# The README's commands. Each one installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test deps build build-release sanitize-test clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build-release
	@scripts/play

test: build
	@scripts/run-tests build/debug

sanitize-test: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

clean:
	rm -rf build
