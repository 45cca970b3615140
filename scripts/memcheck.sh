#!/usr/bin/env bash
# Memory and thread checks of the C++ core, beyond the sanitizer build:
#  1. every C++ unit test under valgrind's memcheck, each test case in a
#     process of its own and all of them in parallel; any invalid access,
#     use of uninitialised memory, or definite or indirect leak fails
#     (the 16-thread test is left to the sanitizers: valgrind runs threads
#     one at a time, which takes minutes and checks nothing more);
#  2. the concurrency test built with ThreadSanitizer, alongside; any data
#     race fails.
#
#   scripts/memcheck.sh
#
# Installs valgrind when it is missing (run as root on Debian).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ARGVANE_MEMCHECK_BUILD:-$root/.build/memcheck}"
jobs="$(nproc)"

if ! command -v valgrind >/dev/null 2>&1; then
  echo "memcheck: installing valgrind"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq valgrind >/dev/null
fi

cmake -S "$root" -B "$build/debug" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build/debug" -j"$jobs"

# ThreadSanitizer: the core and the concurrency test in one program, built
# and run while valgrind works.
tsan_check() {
  local tsan="$build/concurrency_tsan"
  local sources
  mapfile -t sources < <(find "$root/src" -name '*.cpp' | sort)
  "${CXX:-g++}" -std=c++17 -O1 -g -fsanitize=thread -I"$root/src" -I"$root/tests" \
    "${sources[@]}" "$root/tests/bridge_concurrency_test.cpp" \
    -lgtest -lgtest_main -pthread -o "$tsan" &&
    TSAN_OPTIONS="halt_on_error=1 exitcode=66" "$tsan" --gtest_brief=1
}
mkdir -p "$build/logs"
tsan_check >"$build/logs/tsan.log" 2>&1 &
tsan_pid=$!

# One line per test case: binary and test name.
cases="$build/cases.txt"
: >"$cases"
for bin in "$build"/debug/*_test; do
  [ -x "$bin" ] || continue
  "$bin" --gtest_list_tests | awk -v bin="$bin" '
    /^[^ ]/ { suite = $1; next }
    /^  /   { print bin " " suite $1 }' | grep -v ' Concurrency\.' >>"$cases" || true
done
echo "memcheck: $(wc -l <"$cases") test cases under valgrind"

run_case() {
  local bin="$1" name="$2" log
  log="$(dirname "$bin")/../logs/$(basename "$bin").$name.log"
  if ! valgrind --quiet --error-exitcode=99 --leak-check=full \
      --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
      "$bin" --gtest_filter="$name" >"$log" 2>&1; then
    echo "memcheck: FAILED $(basename "$bin") $name"
    tail -n 40 "$log"
    return 1
  fi
}
export -f run_case
valgrind_ok=1
xargs -P "$jobs" -L 1 bash -c 'run_case "$0" "$1"' <"$cases" || valgrind_ok=0

tsan_ok=1
wait "$tsan_pid" || {
  tsan_ok=0
  echo "memcheck: FAILED the concurrency test under ThreadSanitizer"
  tail -n 60 "$build/logs/tsan.log"
}

if [ "$valgrind_ok" = 1 ] && [ "$tsan_ok" = 1 ]; then
  echo "memcheck: valgrind and ThreadSanitizer found nothing"
else
  exit 1
fi
