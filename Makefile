# Convenience entry points over CMake. Each target installs the packages it
# needs (scripts/install-deps.sh) and configures its build folder with every
# option it relies on, so a folder configured by another target is set right.
BUILD_DIR       ?= build
ASAN_BUILD_DIR  ?= build-asan
BENCH_BUILD_DIR ?= build-bench
FUZZ_BUILD_DIR  ?= build-fuzz
JOBS            ?= $(shell nproc)
# WERROR=ON turns compiler warnings into errors (CI does).
WERROR          ?= OFF
GENERATOR       := -G Ninja
CONFIGURE        = cmake -S . $(GENERATOR) -DVERIDANE_WERROR=$(WERROR)

.PHONY: all build run test test-main test-sanitize bench bench-build fuzz format clean

all: build

# The program alone: no test or benchmark tools are needed.
build:
	./scripts/install-deps.sh build
	$(CONFIGURE) -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERIDANE_WITH_QT=ON \
	    -DVERIDANE_BUILD_TESTS=OFF -DVERIDANE_BUILD_BENCH=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./scripts/run.sh $(BUILD_DIR)/shell/veridane

# Every test, then every test again under AddressSanitizer (leak detection
# on) and UndefinedBehaviorSanitizer.
test: test-main test-sanitize

test-main:
	./scripts/install-deps.sh test
	$(CONFIGURE) -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERIDANE_WITH_QT=ON \
	    -DVERIDANE_BUILD_TESTS=ON -DVERIDANE_BUILD_BENCH=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	./scripts/install-deps.sh test
	$(CONFIGURE) -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DVERIDANE_WITH_QT=ON \
	    -DVERIDANE_SANITIZE=ON -DVERIDANE_BUILD_TESTS=ON -DVERIDANE_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: bench-build
	./scripts/run-benchmarks.sh $(BENCH_BUILD_DIR)

bench-build:
	./scripts/install-deps.sh bench
	$(CONFIGURE) -B $(BENCH_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DVERIDANE_WITH_QT=OFF \
	    -DVERIDANE_BUILD_TESTS=OFF -DVERIDANE_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS)

# The libFuzzer targets, built with clang; README.md says how to run them.
fuzz:
	./scripts/install-deps.sh fuzz
	CC=clang-14 CXX=clang++-14 $(CONFIGURE) -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVERIDANE_FUZZ=ON -DVERIDANE_WITH_QT=OFF -DVERIDANE_BUILD_TESTS=ON -DVERIDANE_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_pattern_search fuzz_hex_to_string

format:
	find platform checksum identify dialogs shell resources tests bench \
	    \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(BENCH_BUILD_DIR) $(FUZZ_BUILD_DIR)
