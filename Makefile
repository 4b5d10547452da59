# make · make run · make test · make asan · make bench · make fuzz · make format
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 1800
JOBS ?= $(shell nproc)
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(CI),-DQUORVANDINE_WERROR=ON)

.PHONY: all build run test asan bench fuzz fuzz-build fuzz-smoke format setup clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/quorvandine

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke

fuzz-build: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORVANDINE_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target program_fuzz

# About a minute from the fixed seeds, as part of the tests.
fuzz-smoke: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/corpus
	@./$(FUZZ_BUILD)/program_fuzz -seed=1 -max_total_time=60 -max_len=2048 \
	  $(FUZZ_BUILD)/corpus tests/fuzz/corpus > $(FUZZ_BUILD)/smoke.log 2>&1; \
	  status=$$?; tail -n 40 $(FUZZ_BUILD)/smoke.log; exit $$status

fuzz: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/corpus
	./$(FUZZ_BUILD)/program_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	  $(FUZZ_BUILD)/corpus tests/fuzz/corpus

asan: setup
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DQUORVANDINE_SANITIZE=ON $(if $(CI),-DQUORVANDINE_WERROR=ON)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L unit

bench: build
	@bash bench/run.sh $(BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
