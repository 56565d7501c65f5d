# WEZA — the two commands people need, and a few for the developers.
#   make run     build the release weza and start it in this terminal
#   make check   build everything and run every test (ctest)
#   make         build the release programs and run nothing
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all run run-wez build release check check-clang asan bench fuzz format format-check clean deps \
	install package package-test screenshots

# The first target is what a plain `make` does.
all: release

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

# The same suite built with clang (clang++-16 from Debian, libstdc++), warnings as errors.
check-clang: deps
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS)
	@ctest --preset clang

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

# Micro-benchmarks and the whole-program comparison with nano, vi, bc and qalc: one table.
# wezcalc is measured as the default build links it, as the package's and as the static build's.
bench: package
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS) >/dev/null
	@cmake -S . -B build/bench-static -DCMAKE_BUILD_TYPE=Release -DWEZA_BUILD_TESTS=OFF \
	  -DWEZA_STATIC_WEZCALC=ON >/dev/null
	@cmake --build build/bench-static -j $(JOBS) --target wezcalc >/dev/null
	@bench/ensure-peers
	@python3 bench/run_all.py build/bench

# The install prefix is compiled into the programs (where they find their help files), so the
# release build is configured with it before installing.
install:
	@cmake --preset release -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@cmake --install build/release

# The Debian package (build/package/weza_<version>_<arch>.deb) installs under /usr; it is built
# with the flags of dpkg-buildflags, hardening on (scripts/configure-package).
package:
	@scripts/configure-package build/package
	@cmake --build build/package -j $(JOBS)
	@cd build/package && cpack -G DEB

# Builds the package, installs it with apt-get, runs the installed weza once in tmux and removes
# it again (root only).
package-test: deps
	@scripts/configure-package build/package
	@cmake --build build/package -j $(JOBS)
	@bash tests/install/package.sh build/package

# The pictures of the README, drawn from the headless front's screen.
screenshots:
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target screenshot
	@./build/dev/screenshot docs/screenshots

# The libFuzzer targets (clang from Debian, the fuzz preset), each run for FUZZ_SECONDS; a crash
# fails and leaves its input in build/fuzz/artifacts/.
FUZZ_SECONDS ?= 30
fuzz:
	@fuzz/run.sh $(FUZZ_SECONDS)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.hpp')

# Fails when a tracked C++ file is not as `make format` would write it (the ctest label format).
format-check:
	@scripts/check-format

clean:
	rm -rf build
