# Yorel: `make play` builds and starts the game, `make test` builds and runs
# the whole test suite. Both install any missing Debian package first.
# `make test SANITIZE=1` builds and tests with AddressSanitizer and UBSan.
# `make test` builds with warnings as errors (YOREL_WERROR), so no warning can
# land unseen.
# `make fuzz` builds the fuzz targets with clang into build-fuzz and runs each
# for FUZZ_SECONDS (default 60), FUZZ_JOBS of them at once (default 4).
# `make soak` builds the sanitizer build and plays SOAK_TURNS commands
# (default 100000) of automatic games, shared among SOAK_JOBS players
# (default 4) seeded from SOAK_SEED (default 1).

JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-asan
CMAKE_FLAGS += -DYOREL_SANITIZE=ON
else
BUILD_DIR ?= build
endif

.PHONY: all deps configure build play test bench clean fuzz fuzz-deps soak

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/yorel

# The build is timed for the runner's figures.
test: configure
	cmake -S . -B $(BUILD_DIR) -DYOREL_WERROR=ON
	@start=$$(date +%s); \
	echo "cmake --build $(BUILD_DIR) -j $(JOBS)"; \
	cmake --build $(BUILD_DIR) -j $(JOBS) || exit 1; \
	export YOREL_BUILD_SECONDS=$$(($$(date +%s) - start)); \
	echo "bash tools/run-tests.sh $(BUILD_DIR) $(JOBS)"; \
	bash tools/run-tests.sh $(BUILD_DIR) $(JOBS)

bench: build
	./$(BUILD_DIR)/bench/yorel_bench

FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4

fuzz-deps:
	@bash tools/install-deps.sh --fuzz

fuzz: fuzz-deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash tools/run-fuzz.sh

SOAK_TURNS ?= 100000
SOAK_JOBS ?= 4
SOAK_SEED ?= 1

soak: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYOREL_SANITIZE=ON
	cmake --build build-asan -j $(JOBS) --target yorel_soak
	bash tools/soak/run-soak.sh build-asan $(SOAK_TURNS) $(SOAK_JOBS) $(SOAK_SEED)

clean:
	rm -rf build build-asan build-fuzz
