#!/usr/bin/env bash
# Compile-time benchmark: argvane against argh and the floors.
#   bash bench/run.sh                  full run (about 20 minutes)
#   SMALL=1 ROUNDS=1 bash bench/run.sh quick run
# Settings are described at the top of bench/bench.py. Prints the table and
# writes it to bench/results/latest.md; generated crates, target dirs and the
# raw data go to .build/bench.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/scripts/setup.sh"
# argh is the peer; serde's derive (with syn) is the base of the margin case
missing=""
for pkg in librust-argh-dev librust-serde-derive-dev; do
  dpkg -s "$pkg" >/dev/null 2>&1 || missing="$missing $pkg"
done
if [ -n "$missing" ]; then
  echo "bench: installing$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq $missing >/dev/null
fi
export PATH="$HOME/.cargo/bin:$PATH"

exec python3 "$root/bench/bench.py" "$@"
