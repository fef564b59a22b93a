# Hexvale: the two everyday commands are `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build play test bench idle-bench soak fuzz clean web serve-web web-test lab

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
	@$(MAKE) --no-print-directory web-test
	@JOBS=$(JOBS) scripts/fuzz $(TEST_FUZZ_SECONDS)

# The browser test: headless Chromium plays the built page with touch.
web-test: web
	@node tests/web/run.mjs

# The browser build (emscripten) lands in build-web/: index.html and its files.
web: setup
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

# Serves build-web/ on this machine only (http://localhost:8080/), or with
# LAN=1 on every address, for a phone on the same network; PORT=N picks the port.
PORT ?= 8080
LAN ?=
serve-web: web
	@if [ -n "$(LAN)" ]; then \
	  for a in $$(hostname -I 2>/dev/null) localhost; do echo "Hexvale: http://$$a:$(PORT)/"; done; \
	else echo "Hexvale: http://localhost:$(PORT)/ (LAN=1 serves it to the local network)"; fi
	@python3 -m http.server --directory build-web --bind $(if $(LAN),0.0.0.0,127.0.0.1) $(PORT)

bench: build
	build/bin/hexvale_bench $(ARGS)
	scripts/idle_bench
	@if [ -x "$${CHROMIUM:-/usr/bin/chromium}" ]; then $(MAKE) --no-print-directory web && node tests/web/bench.mjs; \
	else echo "page bench: no Chromium at $${CHROMIUM:-/usr/bin/chromium}; skipped"; fi

# The game left alone in a window beside a bare clear-and-swap program (Xvfb), a few minutes.
idle-bench: build
	scripts/idle_bench $(ARGS)

# The balance lab's example experiment (or EXPERIMENT=file): its table and report land in lab-out/.
EXPERIMENT ?= lab/experiments/start-and-weights.json
lab: build
	scripts/hexvale-lab run $(EXPERIMENT) $(ARGS)

# A bot game of 20,000 placements: memory and time per placement as it grows.
soak: build
	build/bin/hexvale_soak $(ARGS)

# Each reader of outside text (save, remote values, preferences, input actions)
# under libFuzzer for FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 10
fuzz: setup
	@JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz build-web
