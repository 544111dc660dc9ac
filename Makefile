# Short commands: setup, build, test, run, bench, bench-run, fuzz, format. Both builds use CMake presets (CMakePresets.json).
SHELL := /bin/bash
PRESETS := native native-asan win32

.PHONY: setup build test run bench bench-run fuzz format screenshots

setup:
	@bash tools/setup.sh

build: setup
	@for p in $(PRESETS); do \
	  cmake --preset $$p >/dev/null && cmake --build --preset $$p || exit 1; \
	done

test: build
	@bash tools/test.sh $(PRESETS)

run: build
	@bash tools/run.sh

bench: setup
	@cmake --preset native >/dev/null && cmake --build --preset native --target zyr_bench
	@./build/native/bin/zyr_bench

# The program's run path under Wine and Xvfb beside zyrcli.exe: SIZE MiB (default 256), RUNS (3).
bench-run: setup
	@cmake --preset win32 >/dev/null && cmake --build --preset win32
	@bash bench/run_path.sh build/win32 $(or $(SIZE),256) $(or $(RUNS),3)

# Mutates every fuzz target's corpus for FUZZ_SECONDS each (default 30) under ASan and UBSan; a
# failing input goes to build/fuzz-failures/TARGET.failure (fuzz/README.md: how to replay it).
# FUZZ_SEED repeats a run (each target prints its seed); without it the seed is the time.
fuzz: setup
	@cmake --preset native-asan >/dev/null && cmake --build --preset native-asan --target zyr_fuzz
	@status=0; for t in $$(./build/native-asan/bin/zyr_fuzz --list | cut -f1); do \
	  ./build/native-asan/bin/zyr_fuzz $$t --fuzz $(or $(FUZZ_SECONDS),30) --corpus fuzz/corpus/$$t \
	    --failures build/fuzz-failures --seed $(or $(FUZZ_SEED),$$(date +%s)) || status=1; \
	done; exit $$status

# Every window photographed under Wine into docs/screenshots/ (DPI=120 or 144 for larger screens:
# the files then end in -120 or -144).
screenshots: setup
	@cmake --preset win32 >/dev/null && cmake --build --preset win32 --target program_screens
	@bash tools/screenshots.sh build/win32 docs/screenshots $(or $(DPI),96)

# Applies .clang-format to every source file (make test checks it).
format:
	@git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format -i
