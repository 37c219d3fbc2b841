# Thin wrapper: CMake is the build.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean translations package package-check

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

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
	bash bench/compare.sh $(BUILD_DIR)
	bash bench/book.sh $(BUILD_DIR)

# Refreshes translations/*.ts from the code, keeping the translations made.
translations: build
	bash tools/update-translations.sh $(BUILD_DIR)

# A .deb of the programs (build/tessaly_*.deb), then a look at it with dpkg-deb and lintian.
package: build
	TESSALY_PACKAGE_TOOLS=1 bash tools/install-deps.sh
	cmake --build $(BUILD_DIR) --target package

package-check: package
	bash tools/check-package.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
