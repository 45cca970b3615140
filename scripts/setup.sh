#!/usr/bin/env bash
# Installs what building and testing argvane needs on a Debian machine (run
# as root), and writes the cargo home that points cargo at Debian's crate
# sources, for our scripts only. Safe to run again: it installs only what is
# missing.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  cmake g++ make libgtest-dev
  librust-clap-2-dev librust-cc-dev 'librust-cc+jobserver-dev' librust-trybuild-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ! command -v cargo >/dev/null 2>&1 && [ ! -x "$HOME/.cargo/bin/cargo" ]; then
  missing+=(cargo rustc)
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Cargo reads the Debian sources through this home only; a user's own cargo
# setup and the committed files stay untouched.
cargo_home="$root/.build/cargo-home"
mkdir -p "$cargo_home"
cat > "$cargo_home/config.toml" <<'TOML'
[source.crates-io]
replace-with = "debian"

[source.debian]
directory = "/usr/share/cargo/registry"

[net]
offline = true
TOML
