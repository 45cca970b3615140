#!/usr/bin/env bash
# Builds the example tool and runs it on sample command lines.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export PATH="$HOME/.cargo/bin:$PATH"
export CARGO_HOME="$root/.build/cargo-home" CARGO_TARGET_DIR="$root/.build/target"
cd "$root"
cargo build -q -p argvane --example vcs
tool="$CARGO_TARGET_DIR/debug/examples/vcs"
run() { printf "$ vcs"; printf " %q" "$@"; echo; "$tool" "$@" || true; echo; }
run -vv --repo /tmp/project commit -m "Fix the parser" --amend src/main.rs src/lib.rs
run remote add origin https://example.org/project.git
run --help
run commit --help
