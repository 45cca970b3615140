#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers, every report fatal) and runs each one for a bounded time, all
# at once, each on a share of the machine's cores. Fails on any crash, leak, sanitizer report or timeout, and keeps
# the input that caused it under the build directory.
#
#   fuzz/run.sh                  every target, 60 seconds each
#   fuzz/run.sh lexer derive     only these
#   ARGVANE_FUZZ_SECONDS=600 fuzz/run.sh
#
# The committed seeds in fuzz/corpus/<target>/ are only read; what a run
# adds goes to the build's own corpus and is kept for the next run.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ARGVANE_FUZZ_BUILD:-$root/.build/fuzz}"
seconds="${ARGVANE_FUZZ_SECONDS:-60}"
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(c_entry lexer derive)

install() {
  echo "fuzz: installing $*"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "$@" >/dev/null
}

command -v clang++ >/dev/null 2>&1 || install clang
command -v cmake >/dev/null 2>&1 || install cmake make
# clang without its libFuzzer runtime cannot link a target.
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  > "$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  version="$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)"
  install "libclang-rt-${version:-14}-dev"
fi

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

# Worker processes per target, from the machine's cores: the whole
# expansion is the slowest target and gets the most.
cores="$(nproc)"
workers() {
  local n
  case "$1" in
    derive) n=$((cores / 2)) ;;
    c_entry) n=$((cores / 4)) ;;
    *) n=$((cores / 8)) ;;
  esac
  [ "$n" -ge 1 ] || n=1
  echo "$n"
}

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  # -error_exitcode and -timeout_exitcode make every kind of finding fail;
  # the first one ends the run.
  "$build/fuzz_$t" \
    -fork="$(workers "$t")" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -error_exitcode=77 -timeout_exitcode=78 \
    -artifact_prefix="$build/artifacts/$t/" \
    "$build/corpus/$t" "$root/fuzz/corpus/$t" \
    >"$build/$t.log" 2>&1 &
  pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(grep -E '^#[0-9]+' "$build/$t.log" | tail -n1 | sed 's/^#\([0-9]*\).*/\1/')"
    files="$(find "$build/corpus/$t" -type f | wc -l)"
    echo "fuzz $t: ${runs:-?} executions on $(workers "$t") workers, corpus of $files inputs, no findings"
  else
    status=1
    echo "fuzz $t: FAILED (log: $build/$t.log, inputs: $build/artifacts/$t/)"
    grep -E -A12 '==== finding|ERROR: |SUMMARY:|runtime error' "$build/$t.log" | head -n 40 || true
  fi
done
exit "$status"
