#!/usr/bin/env bash
# Builds the patch-step fuzz target with libFuzzer and runs it for a while
# (default 60 s; first argument overrides). Crashing inputs land in
# diff/test/data/fuzz/, where diff_test replays them on every test run.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
build="${PAVU_FUZZ_DIR:-$root/build-fuzz}"
mkdir -p "$build/corpus" "$root/diff/test/data/fuzz"

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" \
  "$root/diff/fuzz/patch_fuzzer.cpp" "$root/diff/fuzz/patch_fuzz_input.cpp" \
  "$root/diff/src/bsdiff_patch.cpp" "$root/diff/src/console.cpp" "$root/diff/src/file_digest.cpp" \
  "$root/diff/src/platform_posix.cpp" \
  -lbz2 -o "$build/patch_fuzzer"

# The patch step prints a line per failure; close the target's stdout and stderr
# (libFuzzer keeps its own copy for reports).
ASAN_OPTIONS=allocator_may_return_null=1 "$build/patch_fuzzer" \
  -max_total_time="$seconds" -close_fd_mask=3 -max_len=4096 \
  -artifact_prefix="$root/diff/test/data/fuzz/" \
  "$build/corpus" "$root/diff/fuzz/corpus"
