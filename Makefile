# Hexvale: the two everyday commands are `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build play test bench soak fuzz clean

setup:
	@scripts/setup

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	build/bin/hexvale $(ARGS)

test: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: build
	build/bin/hexvale_bench $(ARGS)

# A bot game of 20,000 placements: memory and time per placement as it grows.
soak: build
	build/bin/hexvale_soak $(ARGS)

# Each reader of outside text (save, remote values, preferences, input actions)
# under libFuzzer for FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60
fuzz: setup
	@JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz
