# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper: CMake is the build.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)

CMAKE_FLAGS ?=
# Sanitizer runs: build-asan and build-tsan beside the plain build (SANITIZE_TESTS: a ctest -R
# pattern to run part of the suite).
SANITIZE_TESTS ?= .
FUZZ_SECONDS ?= 60
space := $(subst ,, )

.PHONY: all deps configure build run test bench clean translations package package-check \
	test-asan test-tsan fuzz-build fuzz-smoke fuzz

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/tessaly

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	TESSALY_BENCH_TOOLS=1 bash tools/install-deps.sh
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/tessaly_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/tessaly_thumbnail_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/tessaly_editing_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/tessaly_fit_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/tessaly_focus_bench
	bash bench/framing.sh $(BUILD_DIR)
	bash bench/compare.sh $(BUILD_DIR)
	bash bench/book.sh $(BUILD_DIR)
	bash bench/open.sh $(BUILD_DIR)

# Refreshes translations/*.ts from the code, keeping the translations made.
translations: build
	bash tools/update-translations.sh $(BUILD_DIR)

# A .deb of the programs (build/tessaly_*.deb), then a look at it with dpkg-deb and lintian.
package: build
	TESSALY_PACKAGE_TOOLS=1 bash tools/install-deps.sh
	cmake --build $(BUILD_DIR) --target package

package-check: package
	bash tools/check-package.sh $(BUILD_DIR)

# Leaks are not counted: Qt and fontconfig keep what they load until the process ends.
test-asan:
	$(MAKE) build BUILD_DIR=build-asan BUILD_TYPE=RelWithDebInfo CMAKE_FLAGS=-DTESSALY_SANITIZE=address,undefined
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) -R '$(SANITIZE_TESTS)'

# The threads of the decoders and prefetch (io), the smart-framing analysis (analysis), the
# picture arrivals and focus finding (session), the banded export (render, cli), the library's
# thumbnail loader (library) and the export and preview workers (output), under TSan (races
# inside the uninstrumented Qt and GLib libraries are suppressed; die_after_fork=0 since the tests
# start helper programs from a process that already has threads).
TSAN_AREAS = io analysis session render cli library output
test-tsan:
	$(MAKE) configure BUILD_DIR=build-tsan BUILD_TYPE=RelWithDebInfo CMAKE_FLAGS=-DTESSALY_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS) --target $(TSAN_AREAS:%=%_tests) tessaly-cli
	cd build-tsan && QT_QPA_PLATFORM=offscreen TSAN_OPTIONS=halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$(CURDIR)/tools/tsan.supp \
		ctest --output-on-failure -j $(JOBS) -L '^($(subst $(space),|,$(TSAN_AREAS)))_tests$$' -R '$(SANITIZE_TESTS)'

# libFuzzer through clang, in build-fuzz; the corpus it grows stays there.
fuzz-build:
	TESSALY_FUZZ_TOOLS=1 bash tools/install-deps.sh
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTESSALY_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzz_all

fuzz-smoke: fuzz-build
	bash tools/run-fuzz.sh build-fuzz 5

fuzz: fuzz-build
	bash tools/run-fuzz.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR)
