#!/usr/bin/env bash
# Fuzzes the rich-text reader for a bounded time: configures a clang build of just the reader and
# its libFuzzer target, then runs it on the sample files. Needs clang, libclang-rt-14-dev (libFuzzer),
# qt6-base-dev and cmake. Usage: tests/fuzz/run.sh [seconds]   (default 60)
# The build goes to $VS_FUZZ_BUILD (default build-fuzz in the repository); crashes are kept there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
build="${VS_FUZZ_BUILD:-$repo/build-fuzz}"
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi

cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_rtf_reader

# New inputs go to a scratch corpus; the samples in the repository stay as they are.
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$build/crashes"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/fuzz_rtf_reader" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 \
  -dict="$here/rtf.dict" -artifact_prefix="$build/crashes/" -print_final_stats=1 \
  "$corpus" "$repo/tests/data/rtf"
echo "fuzz_rtf_reader: no failure in ${seconds} s"
