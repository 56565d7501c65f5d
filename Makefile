# WEZA — the two commands people need, and a few for the developers.
#   make run     build the release weza and start it in this terminal
#   make check   build everything and run every test (ctest)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: run run-wez build release check asan bench fuzz format clean deps

run: release
	./build/release/weza

run-wez: release
	./build/release/wez

release:
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build:
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

# The tests need a few Debian packages (tmux for the real-terminal journeys); deps installs what
# is missing when run as root and otherwise names the command and fails.
deps:
	@scripts/ensure-packages

check: deps build
	@ctest --preset dev

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

bench:
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do echo "== $$b"; $$b; done

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build
