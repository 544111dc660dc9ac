# Short commands: setup, build, test, run, dist, bench, bench-run, bench-answer, bench-opens, fuzz, format. The builds use CMake presets (CMakePresets.json).
SHELL := /bin/bash
# win64 takes the program from win32, so it comes after it.
PRESETS := native native-asan win32 win64

.PHONY: setup build test run dist bench bench-jobs bench-32 bench-run bench-answer bench-opens fuzz format screenshots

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

# The release zip for Windows users, packed by the win64 build from both Windows builds.
dist: setup
	@for p in win32 win64; do \
	  cmake --preset $$p >/dev/null && cmake --build --preset $$p || exit 1; \
	done
	@echo "release: $$(ls build/dist/Murvello-*-win32.zip)"

bench: setup
	@cmake --preset native >/dev/null && cmake --build --preset native --target zyr_bench
	@./build/native/bin/zyr_bench

# zyrcli over many files as whole processes: -j against -j 1, many small files, peak memory.
bench-jobs: setup
	@cmake --preset native >/dev/null && cmake --build --preset native --target zyrcli
	@python3 bench/jobs_bench.py build/native/bin/zyrcli build/bench-jobs

# The in-memory cases in the native 64-bit build and in the 32-bit Windows build under Wine.
bench-32: setup
	@cmake --preset native >/dev/null && cmake --build --preset native --target cipher_timing
	@cmake --preset win32 >/dev/null && cmake --build --preset win32 --target cipher_timing
	@bash bench/cipher_timing.sh build/native build/win32

# The program's run path under Wine and Xvfb beside zyrcli.exe: SIZE MiB (default 256), RUNS (3).
bench-run: setup
	@cmake --preset win32 >/dev/null && cmake --build --preset win32
	@bash bench/run_path.sh build/win32 $(or $(SIZE),256) $(or $(RUNS),3) $(or $(ROWS),all)

# How long the program's window thread keeps a message waiting while it takes in 10,000 files.
bench-answer: setup
	@cmake --preset win32 >/dev/null && cmake --build --preset win32 --target answer_bench
	@bash bench/answer_bench.sh build/win32

# The host opens and flushes each file costs zyrcli.exe -j 1 under Wine, over FILES files (200).
bench-opens: setup
	@cmake --preset win32 >/dev/null && cmake --build --preset win32 --target zyrcli
	@bash bench/opens_bench.sh build/win32 $(or $(FILES),200)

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
