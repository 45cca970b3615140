#!/usr/bin/env bash
# The core's instructions per expansion, under callgrind: builds
# bench/core_driver.cpp with the core at build.rs's flags for g++, writes 10 structs of
# 20 fields with bench/gen.py and prints argvane_expand's inclusive count.
#   bash bench/core_profile.sh [OUT_DIR]    (default .build/core-profile)
# OUT_DIR keeps the driver, the crate and callgrind.out for
# callgrind_annotate.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/.build/core-profile}"
mkdir -p "$out"
cd "$root"
g++ -std=c++17 -Og -ftree-sra -finline-functions-called-once -g -Isrc -o "$out/core_driver" bench/core_driver.cpp \
  src/{unicode,tokens,syntax,attrs,lib,bridge}/*.cpp
python3 bench/gen.py --variant argvane --out "$out/crate" --structs 10 --fields 20 \
  --big 0 --enum-variants 0 >/dev/null
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
  "$out/core_driver" "$out/crate/src/lib.rs" >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$out/callgrind.out" 2>/dev/null |
  awk '/c_api.cpp:argvane_expand/ { print "argvane_expand: " $1 " instructions (10 structs x 20 fields)"; exit }'
