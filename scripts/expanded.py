#!/usr/bin/env python3
"""Writes what the derive expands to, one file per crate, into OUT_DIR.

    python3 scripts/expanded.py OUT_DIR

The crates are the end-to-end tests and the example of `runtime/`, and a
benchmark crate (bench/gen.py) with structs, one larger struct and an enum.
Two trees are compared by running this in each and diffing the folders:
a change that must keep the generated code leaves them byte-identical.
"""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
sys.dont_write_bytecode = True
import gen  # noqa: E402

# Every end-to-end test but the compile-fail suite, whose items do not build.
TESTS = sorted(f[:-3] for f in os.listdir(os.path.join(ROOT, "runtime", "tests"))
               if f.endswith(".rs") and f != "compile_fail.rs")
TARGETS = [("--test", t) for t in TESTS] + [("--example", "vcs")]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = os.path.abspath(sys.argv[1])
    os.makedirs(out, exist_ok=True)
    build = os.path.join(ROOT, ".build")
    env = dict(os.environ, RUSTC_BOOTSTRAP="1", CARGO_INCREMENTAL="0",
               CARGO_HOME=os.path.join(build, "cargo-home"),
               CARGO_TARGET_DIR=os.path.join(build, "target-expanded"))
    env["PATH"] = os.path.join(os.path.expanduser("~"), ".cargo", "bin") + ":" + env["PATH"]

    def expand(cwd, args, name):
        cmd = ["cargo", "rustc", "-q", *args, "--", "-Zunpretty=expanded"]
        r = subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("%s failed:\n%s" % (" ".join(cmd), r.stderr[-3000:]))
        with open(os.path.join(out, name + ".rs"), "w") as f:
            f.write(r.stdout)

    for kind, target in TARGETS:
        expand(ROOT, ["-p", "argvane", kind, target], kind.strip("-") + "-" + target)

    crate = os.path.join(build, "expanded-bench")
    w = gen.make_workload(3, 14, 30, 6, 4)
    gen.write_crate(crate, "expanded-bench", "argvane", w, "expanded-bench", "0.1.0", ROOT)
    expand(crate, ["--lib"], "bench")
    print("written to %s" % out)


if __name__ == "__main__":
    main()
