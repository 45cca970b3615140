#!/usr/bin/env python3
"""Compile-time benchmark of argvane against argh and the floors.

Run through bench/run.sh (which does the set-up). Everything is measured
side by side, round robin (the order rotates every round), and reported as
medians of per-round values and ratios: absolute seconds are noisy on shared
machines, ratios taken within one round much less so.

Settings (environment variables):
  ROUNDS=9          rounds of the expansion measurements
  LIN_ROUNDS=3      of them, the rounds that check the linearity crates whole;
                    the others stop them after expansion (`-Z no-analysis`)
  COLD_ROUNDS=5     rounds of the cold builds and of the margin case
  SMALL=1           quick run: a smaller workload, fewer sizes, 1 cold round
  STRUCTS=200 FIELDS=20 ENUM_VARIANTS=10 VARIANT_FIELDS=4   main workload
  LIN_SIZES=500,1000,2000,4000   fields of the one struct of the linearity check
  USER_STRUCTS=10 USER_FIELDS=10 USER_ENUM_VARIANTS=6        cold user crate
  SKIP=expand,lin,verify,cold,margin,opt,cxx   phases to leave out
  BENCH_DIR=<root>/.build/bench     generated crates, target dirs, raw data
  RESULTS=<root>/bench/results/latest.md
"""

import datetime
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import gen  # noqa: E402


def env_int(name, default):
    v = os.environ.get(name, "")
    return int(v) if v.strip() else default


SMALL = os.environ.get("SMALL", "") not in ("", "0")
ROUNDS = env_int("ROUNDS", 3 if SMALL else 9)
LIN_ROUNDS = min(ROUNDS, env_int("LIN_ROUNDS", 3))
COLD_ROUNDS = env_int("COLD_ROUNDS", 1 if SMALL else 5)
STRUCTS = env_int("STRUCTS", 40 if SMALL else 200)
FIELDS = env_int("FIELDS", 20)
ENUM_VARIANTS = env_int("ENUM_VARIANTS", 10)
VARIANT_FIELDS = env_int("VARIANT_FIELDS", 4)
LIN_SIZES = [int(x) for x in os.environ.get(
    "LIN_SIZES", "500,4000" if SMALL else "500,1000,2000,4000").split(",") if x]
USER_STRUCTS = env_int("USER_STRUCTS", 10)
USER_FIELDS = env_int("USER_FIELDS", 10)
USER_ENUM_VARIANTS = env_int("USER_ENUM_VARIANTS", 6)
SKIP = set(x for x in os.environ.get("SKIP", "").split(",") if x)
BENCH_DIR = os.environ.get("BENCH_DIR", os.path.join(ROOT, ".build", "bench"))
RESULTS = os.environ.get("RESULTS", os.path.join(HERE, "results", "latest.md"))
CARGO_HOME = os.path.join(ROOT, ".build", "cargo-home")
# The crates are measured from a copy of the sources taken at the start, so
# that edits made in the tree during a run do not change what is measured.
CODE = os.path.join(BENCH_DIR, "source")
JOBS = os.cpu_count() or 1

# Registry crates are never built incrementally; the path dependencies here
# stand for registry crates, so incremental compilation is off everywhere.
BASE_ENV = dict(os.environ, CARGO_HOME=CARGO_HOME, CARGO_INCREMENTAL="0",
                CARGO_TERM_COLOR="never", RUSTC_BOOTSTRAP="1",
                # argh's code for a struct of thousands of fields overflows
                # LLVM's stack in debug info otherwise
                RUST_MIN_STACK="268435456")
for k in ("CARGO_TARGET_DIR", "RUSTFLAGS", "CARGO_BUILD_JOBS"):
    BASE_ENV.pop(k, None)


def log(msg):
    print("[bench] " + msg, file=sys.stderr, flush=True)


# ------------------------------------------------------------ processes

class Run:
    def __init__(self, code, wall, cpu, out, err):
        self.code, self.wall, self.cpu, self.out, self.err = code, wall, cpu, out, err


def run(cmd, cwd=None, env=None, check=True):
    """Runs cmd; wall time and the CPU time of it and all its descendants."""
    with tempfile.TemporaryFile() as fo, tempfile.TemporaryFile() as fe:
        start = time.perf_counter()
        p = subprocess.Popen(cmd, cwd=cwd, env=env or BASE_ENV, stdout=fo, stderr=fe)
        _, status, ru = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
        p.returncode = os.waitstatus_to_exitcode(status)
        fo.seek(0)
        fe.seek(0)
        r = Run(p.returncode, wall, ru.ru_utime + ru.ru_stime,
                fo.read().decode(errors="replace"), fe.read().decode(errors="replace"))
    if check and r.code != 0:
        raise RuntimeError("command failed (%d): %s\n%s%s" % (
            r.code, " ".join(cmd), r.out[-3000:], r.err[-6000:]))
    return r


def cargo(*args, cwd, env=None, check=True):
    return run(["cargo"] + list(args), cwd=cwd, env=env, check=check)


def first_errors(text, n=12):
    lines = [l for l in text.splitlines() if l.strip()]
    idx = [i for i, l in enumerate(lines) if l.startswith("error")]
    if idx:
        lines = lines[idx[0]:]
    return "\n".join(lines[:n])


# ------------------------------------------------------------ workloads

VARIANT_PKG = {
    "argvane": "bench-argvane", "argh": "bench-argh", "walker": "bench-walker",
    "handwritten": "bench-handwritten", "nodrv": "bench-nodrv",
    "nodrv_argh": "bench-nodrv-argh", "clap": "bench-clap",
    "replay": "bench-replay", "replay_tokens": "bench-replay-tokens",
}
# measured with `--profile check`: only their expansion is of interest
CHECK_ONLY = {"replay", "replay_tokens"}


def write_workspace(ws, members):
    """members: list of (dir name, package, variant, workload, app name)."""
    os.makedirs(ws, exist_ok=True)
    for d, pkg, variant, w, app in members:
        gen.write_crate(os.path.join(ws, d), pkg, variant, w, app, "0.1.0", CODE,
                        workspace=False)
    toml = "[workspace]\nresolver = \"2\"\nmembers = [\n%s]\n" % "".join(
        '    "%s",\n' % m[0] for m in members)
    gen.write_if_changed(os.path.join(ws, "Cargo.toml"), toml)


def snapshot():
    shutil.rmtree(CODE, ignore_errors=True)
    shutil.copytree(ROOT, CODE, symlinks=True, ignore=shutil.ignore_patterns(
        ".git", ".build", "target", "results", "Cargo.lock"))


def argvane_state():
    """Whether the derive builds, on structs and on enums."""
    if not (os.path.exists(os.path.join(CODE, "Cargo.toml"))
            and os.path.exists(os.path.join(CODE, "runtime", "Cargo.toml"))):
        return False, False, "the crates argvane-derive and argvane do not exist yet"
    ws = os.path.join(BENCH_DIR, "probe")
    tgt = os.path.join(BENCH_DIR, "target-probe")
    with_enum = gen.make_workload(2, 7, 0, 4, 3)
    no_enum = gen.make_workload(2, 7, 0, 0, 3)
    write_workspace(ws, [("structs", "probe-structs", "argvane", no_enum, "probe-structs"),
                         ("enums", "probe-enums", "argvane", with_enum, "probe-enums")])
    env = dict(BASE_ENV, CARGO_TARGET_DIR=tgt)
    r = cargo("build", "-p", "probe-structs", cwd=ws, env=env, check=False)
    if r.code != 0:
        return False, False, "a derived struct does not build:\n" + first_errors(r.err)
    r = cargo("build", "-p", "probe-enums", cwd=ws, env=env, check=False)
    if r.code != 0:
        return True, False, "a derived enum does not build:\n" + first_errors(r.err)
    return True, True, ""


# ------------------------------------------------------------ time-passes

PASS_RE = re.compile(r"^time:\s+([\d.]+);.*\s(\S+)\s*$")


def time_passes(ws, pkg, env, check=False, analysis=True):
    """One compile of pkg's library; check: `--profile check` (no codegen);
    not analysis: stop after expansion (its time is the same either way)."""
    lib = os.path.join(ws, pkg_dir(ws, pkg), "src", "lib.rs")
    os.utime(lib, None)
    prof = ["--profile", "check"] if check else []
    stop = [] if analysis else ["-Z", "no-analysis"]
    r = cargo("rustc", "-p", pkg, "--lib", *prof, "--", "-Z", "time-passes", *stop,
              cwd=ws, env=env)
    passes = {}
    for line in r.err.splitlines():
        m = PASS_RE.match(line)
        if m and m.group(2) not in passes:
            passes[m.group(2)] = float(m.group(1))
    if "macro_expand_crate" not in passes or "total" not in passes:
        raise RuntimeError("no time-passes output for %s:\n%s" % (pkg, r.err[-2000:]))
    return {"expand": passes["macro_expand_crate"], "total": passes["total"], "wall": r.wall}


_PKG_DIRS = {}


def pkg_dir(ws, pkg):
    return _PKG_DIRS[(ws, pkg)]


def rotate(items, r):
    r %= max(1, len(items))
    return items[r:] + items[:r]


def med(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


# ------------------------------------------------------------ phases

def phase_expand(variants, workload, lin_variants, data):
    ws = os.path.join(BENCH_DIR, "expand")
    env = dict(BASE_ENV, CARGO_TARGET_DIR=os.path.join(BENCH_DIR, "target-expand"))
    members = []
    main = []
    for v in variants:
        d = "main-" + v
        members.append((d, VARIANT_PKG[v], v, workload, VARIANT_PKG["argvane"]))
        _PKG_DIRS[(ws, VARIANT_PKG[v])] = d
        main.append((v, VARIANT_PKG[v]))
    lin = []
    if "lin" not in SKIP:
        for b in LIN_SIZES:
            w = gen.make_workload(0, 0, b, 0, 0)
            for v in lin_variants:
                pkg = "bench-lin-%s-%d" % (v.replace("_", "-"), b)
                d = "lin-%s-%d" % (v, b)
                members.append((d, pkg, v, w, "bench-lin"))
                _PKG_DIRS[(ws, pkg)] = d
                lin.append((b, v, pkg))
    write_workspace(ws, members)
    log("expansion: building the workspace once (%d crates)" % len(members))
    cargo("build", "--workspace", cwd=ws, env=env)
    cargo("check", "--workspace", cwd=ws, env=env)
    data["fields"] = workload.field_count()
    rounds = []
    for r in range(ROUNDS):
        row = {}
        for v, pkg in rotate(main, r):
            row[v] = time_passes(ws, pkg, env, check=v in CHECK_ONLY)
        lrow = {}
        # Every round times the linearity crates' expansion, which takes a
        # few hundredths of a second at 500 fields and so needs many rounds;
        # checking argvane's 4000 fields whole takes half a minute.
        for b, v, pkg in rotate(lin, r):
            lrow["%s@%d" % (v, b)] = time_passes(ws, pkg, env, check=True,
                                                 analysis=r < LIN_ROUNDS)
        rounds.append({"main": row, "lin": lrow, "lin_checked": r < LIN_ROUNDS})
        log("expansion round %d/%d: %s" % (r + 1, ROUNDS, ", ".join(
            "%s %.3fs" % (v, row[v]["expand"]) for v, _ in main)))
    data["expand_rounds"] = rounds


def phase_verify(data):
    """Compares argvane's expansion with the hand-written variant."""
    ws = os.path.join(BENCH_DIR, "verify")
    env = dict(BASE_ENV, CARGO_TARGET_DIR=os.path.join(BENCH_DIR, "target-verify"))
    w = gen.make_workload(2, 14, 0, ENUM_VARIANTS and 4, 3)
    write_workspace(ws, [("argvane", "bench-argvane", "argvane", w, "bench-argvane"),
                         ("handwritten", "bench-handwritten", "handwritten", w,
                          "bench-argvane")])
    texts = {}
    for v, pkg in (("argvane", "bench-argvane"), ("handwritten", "bench-handwritten")):
        r = cargo("rustc", "-p", pkg, "--lib", "--", "-Zunpretty=expanded", cwd=ws, env=env)
        texts[v] = normalize_expanded(r.out)
    a, h = texts["argvane"], texts["handwritten"]
    if a == h:
        data["verify"] = "identical"
        return
    import difflib
    diff = list(difflib.unified_diff(h, a, "handwritten", "argvane", n=1, lineterm=""))
    data["verify"] = "differs:\n" + "\n".join(diff[:40])
    log("hand-written output differs from argvane's expansion:\n" + "\n".join(diff[:40]))


def normalize_expanded(text):
    out = []
    for line in text.splitlines():
        s = line.strip()
        if not s or s.startswith("#[argvane(") or s.startswith("use argvane::Argvane"):
            continue
        s = re.sub(r"\(variant \w+\)", "", s)
        out.append(re.sub(r"\s+", " ", s))
    # one token stream per line would be stricter; joined and re-split on
    # braces it is independent of the printer's line breaking
    joined = " ".join(out)
    return [x.strip() for x in re.split(r"(?<=[{};])", joined) if x.strip()]


COLD_TARGETS = [
    # name, dir, package to build (None: the whole crate)
    ("argvane-derive", "derive-argvane", "argvane-derive"),
    ("argh_derive", "derive-argh", "argh_derive"),
    ("user: clap 2 + argvane", "user-argvane", None),
    ("user: clap 2 alone", "user-clap", None),
]


def write_cold_crates(have_argvane):
    cold = os.path.join(BENCH_DIR, "cold")
    os.makedirs(cold, exist_ok=True)

    def wrapper(d, dep):
        os.makedirs(os.path.join(cold, d, "src"), exist_ok=True)
        gen.write_if_changed(os.path.join(cold, d, "Cargo.toml"),
                             '[package]\nname = "bench-%s"\nversion = "0.1.0"\n'
                             'edition = "2021"\npublish = false\n\n[dependencies]\n'
                             '%s\n\n[workspace]\n' % (d, dep))
        gen.write_if_changed(os.path.join(cold, d, "src", "lib.rs"), "")

    w = gen.make_workload(USER_STRUCTS, USER_FIELDS, 0, USER_ENUM_VARIANTS, VARIANT_FIELDS)
    app = "bench-user-argvane"
    targets = []
    if have_argvane:
        wrapper("derive-argvane", 'argvane-derive = { path = "%s" }' % CODE)
        gen.write_crate(os.path.join(cold, "user-argvane"), app, "argvane", w, app,
                        "0.1.0", CODE)
    wrapper("derive-argh", 'argh_derive = "0.1"')
    gen.write_crate(os.path.join(cold, "user-clap"), "bench-user-clap", "clap", w, app,
                    "0.1.0", CODE)
    for name, d, pkg in COLD_TARGETS:
        if os.path.exists(os.path.join(cold, d, "Cargo.toml")):
            if d.endswith("argvane") and not have_argvane:
                continue
            targets.append((name, os.path.join(cold, d), pkg))
    return targets, w.field_count()


def cold_build(path, pkg, jobs, extra=()):
    tgt = os.path.join(BENCH_DIR, "target-cold")
    shutil.rmtree(tgt, ignore_errors=True)
    env = dict(BASE_ENV, CARGO_TARGET_DIR=tgt)
    env.pop("RUSTC_BOOTSTRAP")
    args = ["build"] + (["-p", pkg] if pkg else []) + (["-j1"] if jobs == 1 else [])
    r = cargo(*(args + list(extra)), cwd=path, env=env)
    return {"wall": r.wall, "cpu": r.cpu}, tgt


def phase_cold(targets, data):
    env = dict(BASE_ENV)
    env.pop("RUSTC_BOOTSTRAP")
    for _, path, _ in targets:  # lock files first, outside the timed builds
        if not os.path.exists(os.path.join(path, "Cargo.lock")):
            cargo("generate-lockfile", cwd=path, env=env)
    rounds = []
    for r in range(COLD_ROUNDS):
        row = {}
        for name, path, pkg in rotate(targets, r):
            for jobs in (JOBS, 1):
                row["%s|%d" % (name, 1 if jobs == 1 else 0)] = cold_build(path, pkg, jobs)[0]
        rounds.append(row)
        log("cold round %d/%d: %s" % (r + 1, COLD_ROUNDS, ", ".join(
            "%s %.1fs" % (k.replace("|0", "").replace("|1", " -j1"), v["wall"])
            for k, v in row.items())))
    data["cold_rounds"] = rounds


# A wrapper for rustc (RUSTC_WRAPPER) and for the C++ compiler (CXX) that
# runs the real compiler and appends its package, crate and CPU time (user +
# system of it and its children) to the file in $ARGVANE_BENCH_CPU_LOG.
# Cargo sets CARGO_PKG_NAME for rustc and for build scripts, whose C++
# compiles thus count toward the package of the build script.
CPU_WRAPPER = r"""#!/usr/bin/env python3
import json, os, subprocess, sys
args = sys.argv[1:]
name = os.path.basename(sys.argv[0])
if name.startswith("cxx"):
    args = ["g++"] + args
crate = args[args.index("--crate-name") + 1] if "--crate-name" in args else ""
p = subprocess.Popen(args)
_, status, ru = os.wait4(p.pid, 0)
if crate or name.startswith("cxx"):
    line = json.dumps({"pkg": os.environ.get("CARGO_PKG_NAME", ""), "crate": crate,
                       "tool": name, "cpu": ru.ru_utime + ru.ru_stime}) + "\n"
    fd = os.open(os.environ["ARGVANE_BENCH_CPU_LOG"], os.O_WRONLY | os.O_APPEND | os.O_CREAT)
    os.write(fd, line.encode())
    os.close(fd)
sys.exit(os.waitstatus_to_exitcode(status))
"""

MARGIN_DERIVES = {
    "base": "",
    "argvane": 'argvane = { path = "%s" }\n',
    "argh": 'argh = "0.1"\n',
}


def write_margin_crates():
    """A crate with clap 2 and serde's derive, alone and with each derive."""
    root = os.path.join(BENCH_DIR, "margin")
    os.makedirs(root, exist_ok=True)
    for tool in ("rustc-timed", "cxx-timed"):
        path = os.path.join(root, tool)
        gen.write_if_changed(path, CPU_WRAPPER)
        os.chmod(path, 0o755)
    crates = {}
    for name, dep in MARGIN_DERIVES.items():
        d = os.path.join(root, name)
        os.makedirs(os.path.join(d, "src"), exist_ok=True)
        gen.write_if_changed(os.path.join(d, "Cargo.toml"), (
            '[package]\nname = "bench-margin-%s"\nversion = "0.1.0"\nedition = "2021"\n'
            'publish = false\n\n[dependencies]\nclap = "2"\n'
            'serde = { version = "1", features = ["derive"] }\n%s\n[workspace]\n'
            % (name, dep.replace("%s", os.path.join(CODE, "runtime")))))
        gen.write_if_changed(os.path.join(d, "src", "lib.rs"),
                             "#[derive(serde::Serialize)]\npub struct Settings {\n"
                             "    pub name: String,\n}\n")
        crates[name] = d
    return root, crates


def margin_build(root, path, jobs):
    """CPU of the compiler processes of a cold build, per package."""
    tgt = os.path.join(BENCH_DIR, "target-margin")
    shutil.rmtree(tgt, ignore_errors=True)
    log_path = os.path.join(root, "cpu.log")
    if os.path.exists(log_path):
        os.remove(log_path)
    env = dict(BASE_ENV, CARGO_TARGET_DIR=tgt, ARGVANE_BENCH_CPU_LOG=log_path,
               RUSTC_WRAPPER=os.path.join(root, "rustc-timed"),
               CXX=os.path.join(root, "cxx-timed"))
    env.pop("RUSTC_BOOTSTRAP")
    r = cargo(*(["build"] + (["-j1"] if jobs == 1 else [])), cwd=path, env=env)
    per_pkg = {}
    with open(log_path) as f:
        for line in f:
            x = json.loads(line)
            if x["crate"].startswith("bench_margin"):
                continue  # the user's own crate: the same code in every build
            per_pkg[x["pkg"]] = per_pkg.get(x["pkg"], 0.0) + x["cpu"]
    return {"wall": r.wall, "cpu": r.cpu, "packages": per_pkg}


def phase_margin(data):
    """What each derive adds to a crate that already builds clap 2 and serde's
    derive (and with it syn): the CPU of the compiler processes of the
    packages that the build with the derive has and the build without lacks."""
    root, crates = write_margin_crates()
    env = dict(BASE_ENV)
    env.pop("RUSTC_BOOTSTRAP")
    for path in crates.values():
        if not os.path.exists(os.path.join(path, "Cargo.lock")):
            cargo("generate-lockfile", cwd=path, env=env)
    base = margin_build(root, crates["base"], JOBS)
    rounds = []
    for r in range(COLD_ROUNDS):
        row = {}
        for name in rotate(["argvane", "argh"], r):
            b = margin_build(root, crates[name], 1)
            added = {p: t for p, t in b["packages"].items() if p not in base["packages"]}
            # a package of the base that the derive makes build again or
            # with more features costs more here than in the base
            grown = {p: t - base["packages"][p] for p, t in b["packages"].items()
                     if p in base["packages"] and t > 1.3 * base["packages"][p] + 0.3}
            row[name] = {"added": added, "grown": grown, "cpu": sum(added.values()),
                         "wall": b["wall"]}
        rounds.append(row)
        log("margin round %d/%d: %s" % (r + 1, COLD_ROUNDS, ", ".join(
            "%s adds %.1f CPU-s (%s)" % (n, x["cpu"], ", ".join(sorted(x["added"])))
            for n, x in row.items())))
    data["margin"] = {"base": base["packages"], "rounds": rounds}


def phase_opt(workload, data):
    """argvane's expansion with the C++ core at other optimisation levels
    than build.rs's -Og (CXXFLAGS), the Rust bridge left at opt-level 0."""
    ws = os.path.join(BENCH_DIR, "opt")
    members = [("argvane", "bench-argvane", "argvane", workload, "bench-argvane"),
               ("nodrv", "bench-nodrv", "nodrv", workload, "bench-argvane")]
    for d, pkg, *_ in members:
        _PKG_DIRS[(ws, pkg)] = d
    write_workspace(ws, members)
    result = {"-Og": {"compile_cpu": cold_derive_cpu(None)}}
    for level in ("-O0", "-O2"):
        env = dict(BASE_ENV, CXXFLAGS=level,
                   CARGO_TARGET_DIR=os.path.join(BENCH_DIR, "target-opt" + level))
        cargo("check", "--workspace", cwd=ws, env=env)
        rows = []
        for r in range(2):
            row = {}
            for v, pkg in rotate([("nodrv", "bench-nodrv"), ("argvane", "bench-argvane")], r):
                row[v] = time_passes(ws, pkg, env, check=True)
            rows.append(row)
        per_field = med([(x["argvane"]["expand"] - x["nodrv"]["expand"]) / workload.field_count()
                         for x in rows])
        compile_cpu = cold_derive_cpu(level)
        result[level] = {"per_field": per_field, "compile_cpu": compile_cpu}
        log("C++ at %s: %.0f µs per field, %.1f CPU-s to compile" % (
            level, per_field * 1e6, compile_cpu))
    data["opt"] = result


def cold_derive_cpu(cxxflags):
    """CPU time of a cold `-j1` build of argvane-derive with these CXXFLAGS."""
    path = os.path.join(BENCH_DIR, "cold", "derive-argvane")
    tgt = os.path.join(BENCH_DIR, "target-cold-opt")
    shutil.rmtree(tgt, ignore_errors=True)
    env = dict(BASE_ENV, CARGO_TARGET_DIR=tgt)
    env.pop("RUSTC_BOOTSTRAP")
    if cxxflags:
        env["CXXFLAGS"] = cxxflags
    return cargo("build", "-j1", "-p", "argvane-derive", cwd=path, env=env).cpu


def cxx_files():
    files = []
    for dirpath, _, names in os.walk(os.path.join(CODE, "src")):
        files += [os.path.join(dirpath, n) for n in names if n.endswith(".cpp")]
    return sorted(files)


def compile_each(files, flags):
    """(file, CPU seconds, compiled) for every file, several at a time."""
    from concurrent.futures import ThreadPoolExecutor

    def one(f):
        r = run(["g++", "-std=c++17"] + flags + ["-c", f, "-o", os.devnull], check=False)
        return (os.path.relpath(f, CODE), r.cpu, r.code == 0)

    with ThreadPoolExecutor(max(1, JOBS // 2)) as pool:
        return list(pool.map(one, files))


def phase_cxx(targets, data):
    """Per-file compile times of the C++ core and what build.rs does."""
    info = {}
    src = os.path.join(CODE, "src")
    files = cxx_files()
    info["files"] = compile_each(files, ["-O0", "-I", src])
    # The headers alone, and one translation unit holding every file (the
    # headers parsed once instead of once per file).
    with tempfile.NamedTemporaryFile("w", suffix=".cpp") as hdrs:
        hdrs.write("".join("#include <%s>\n" % h for h in std_headers(files)))
        hdrs.flush()
        r = run(["g++", "-std=c++17", "-O0", "-c", hdrs.name, "-o", os.devnull], check=False)
        info["headers"] = (len(std_headers(files)), r.cpu)
    layers = {}
    for f in files:
        layers.setdefault(os.path.relpath(f, src).split(os.sep)[0], []).append(f)
    info["layers"] = []
    for layer, fs in sorted(layers.items()):
        with tempfile.NamedTemporaryFile("w", suffix=".cpp") as unit:
            unit.write("".join('#include "%s"\n' % f for f in fs))
            unit.flush()
            r = run(["g++", "-std=c++17", "-O0", "-I", src, "-c", unit.name, "-o", os.devnull],
                    check=False)
            rg = run(["g++", "-std=c++17", "-O0", "-g", "-I", src, "-c", unit.name,
                      "-o", os.devnull], check=False)
            info["layers"].append((layer, len(fs), r.cpu, r.code == 0, rg.cpu))
    with tempfile.NamedTemporaryFile("w", suffix=".cpp") as unity:
        unity.write("".join('#include "%s"\n' % f for f in sorted(files)))
        unity.flush()
        r = run(["g++", "-std=c++17", "-O0", "-I", src, "-c", unity.name, "-o", os.devnull],
                check=False)
        errs = [l for l in r.err.splitlines() if "error:" in l]
        info["unity"] = (r.cpu, r.code == 0, errs[0].split("error:", 1)[1].strip()
                         if errs else "")
    try:
        with open(os.path.join(CODE, "Cargo.toml")) as f:
            toml = f.read()
        m = re.search(r"^cc\s*=\s*(.*)$", toml, re.M)
        info["cc_dep"] = m.group(1).strip() if m else "(no cc dependency found)"
    except OSError:
        info["cc_dep"] = "(no Cargo.toml)"
    derive = [t for t in targets if t[0] == "argvane-derive"]
    if derive:
        _, path, pkg = derive[0]
        _, tgt = cold_build(path, pkg, JOBS, ["--timings"])
        info["units"] = timing_units(os.path.join(tgt, "cargo-timings", "cargo-timing.html"))
        info["cc_flags"] = cc_command(tgt)
        info["build_units"] = {"default": compile_build_units(tgt, src)}
        _, tgt = cold_build(path, pkg, 1)
        info["build_units"]["-j1"] = compile_build_units(tgt, src)
    data["cxx"] = info


def compile_build_units(tgt, src):
    """The translation units that build.rs wrote, each compiled as it does
    (at its default optimisation level): (unit, layers, CPU seconds)."""
    units = []
    for dirpath, _, names in os.walk(os.path.join(tgt, "debug", "build")):
        for n in sorted(names):
            if n.startswith("argvane_core_") and n.endswith(".cpp"):
                path = os.path.join(dirpath, n)
                counts = {}
                with open(path) as f:
                    for l in f:
                        if l.startswith("#include"):
                            layer = os.path.relpath(l.split('"')[1], src).split(os.sep)[0]
                            counts[layer] = counts.get(layer, 0) + 1
                layers = ["%s (%d)" % (l, counts[l]) for l in sorted(
                    counts, key=lambda l: ORDER.index(l) if l in ORDER else 99)]
                r = run(["g++", "-std=c++17", *BUILD_RS_GCC_FLAGS, "-fexceptions", "-I", src,
                         "-c", path, "-o", os.devnull], check=False)
                units.append((n, layers, r.cpu))
    return units


ORDER = ["unicode", "tokens", "syntax", "attrs", "lib", "bridge"]
# The optimisation flags that build.rs gives g++ at cargo's opt-level 0.
BUILD_RS_GCC_FLAGS = ["-Og", "-ftree-sra", "-finline-functions-called-once"]


def std_headers(files):
    found = set()
    for f in files + [os.path.join(d, n) for d, _, ns in os.walk(os.path.join(CODE, "src"))
                      for n in ns if n.endswith(".h")]:
        with open(f, errors="replace") as fh:
            found.update(re.findall(r"^\s*#\s*include\s*<([^>]+)>", fh.read(), re.M))
    return sorted(found)


def timing_units(html_path):
    try:
        with open(html_path) as f:
            text = f.read()
        i = text.index("const UNIT_DATA = ") + len("const UNIT_DATA = ")
        units, _ = json.JSONDecoder().raw_decode(text[i:])
        return [(u["name"], u["target"].strip() or "lib", u["start"], u["duration"])
                for u in units]
    except (OSError, ValueError):
        return []


def cc_command(tgt):
    """One compiler command line that cc ran in the build script."""
    for dirpath, _, names in os.walk(os.path.join(tgt, "debug", "build")):
        if "output" in names and "argvane" in dirpath:
            with open(os.path.join(dirpath, "output"), errors="replace") as f:
                for line in f:
                    if line.startswith("running:") and ".cpp" in line:
                        return line.strip()[:600]
    return ""


# ------------------------------------------------------------ report

def fmt_ratio(x):
    return "—" if x is None else "%.2f×" % x


def fmt_us(x):
    return "—" if x is None else "%.0f µs" % (x * 1e6)


def fmt_s(x):
    return "—" if x is None else "%.2f s" % x


def fmt_pct(x):
    return "—" if x is None else "%.1f %%" % (x * 100)


def verdict(value, limit):
    if value is None:
        return "not measured"
    return "met" if value <= limit else "**missed**"


def report(data):
    lines = []
    add = lines.append
    m = data["machine"]
    add("# Compile-time benchmark")
    add("")
    add("%s, %s, %d CPUs (`nproc`), %s, %s, %s." % (
        data["date"], m["cpu"], m["nproc"], m["rustc"], m["gxx"], m["load"]))
    add("Debug profile (proc macros at opt-level 0), `CARGO_INCREMENTAL=0`. Medians "
        "over rounds of per-round values and ratios; rounds run round robin.")
    add("")
    if data.get("argvane_note"):
        note = data["argvane_note"].splitlines()
        add("Note: " + note[0])
        add("")
        if len(note) > 1:
            add("```")
            lines.extend(note[1:])
            add("```")
            add("")
    targets = []
    rounds = data.get("expand_rounds")
    if rounds:
        n = data["fields"]
        add("## Expansion (`-Z time-passes`, `macro_expand_crate` less the crate without derives)")
        add("")
        add("Workload: %s = %d fields, %d rounds." % (data["workload"], n, len(rounds)))
        add("")

        def per_field(row, v):
            if v not in row:
                return None
            base = row["nodrv_argh" if v == "argh" else "nodrv"]["expand"]
            return (row[v]["expand"] - base) / n

        def share(row, v):
            if v not in row:
                return None
            base = row["nodrv_argh" if v == "argh" else "nodrv"]["expand"]
            return (row[v]["expand"] - base) / row[v]["total"]

        def ratio(f):
            vals = []
            for r in rounds:
                try:
                    vals.append(f(r["main"]))
                except (KeyError, ZeroDivisionError, TypeError):
                    pass
            return med(vals)

        add("| crate | expansion per field | expansion share of rustc total | "
            "macro_expand_crate | rustc total |")
        add("|---|---|---|---|---|")
        for v, label in (("argvane", "argvane"), ("argh", "argh (peer)"),
                         ("walker", "walker (token walk, no output)"),
                         ("replay", "replay: walk, then argvane's output as one string *"),
                         ("replay_tokens", "replay, output rebuilt token by token *"),
                         ("handwritten", "hand-written output (no derive)"),
                         ("nodrv", "no derive"), ("nodrv_argh", "no derive (argh types)")):
            if v not in rounds[0]["main"]:
                continue
            pf = None if v.startswith("nodrv") else ratio(lambda r: per_field(r, v))
            sh = (None if v.startswith("nodrv") or v in CHECK_ONLY or v == "walker"
                  else ratio(lambda r: share(r, v)))
            add("| %s | %s | %s | %s | %s |" % (
                label, fmt_us(pf), fmt_pct(sh),
                fmt_s(ratio(lambda r: r[v]["expand"])), fmt_s(ratio(lambda r: r[v]["total"]))))
        add("")
        if "replay" in rounds[0]["main"]:
            add("\\* measured with `--profile check` (no code generation): only their "
                "expansion counts. The floors split argvane's expansion: reading the input "
                "(walker), handing back its output as text (replay), building the output "
                "token by token as argvane's bridge does (replay, token by token); the rest "
                "is argvane's own work.")
            add("")
        opt = data.get("opt")
        if opt:
            add("argvane with the C++ core compiled with `CXXFLAGS` (the Rust bridge at "
                "opt-level 0), `--profile check`:")
            add("")
            add("| C++ flags | expansion per field | cold `-j1` build of argvane-derive, CPU |")
            add("|---|---|---|")
            for level, x in opt.items():
                pf = x.get("per_field")
                if pf is None:
                    pf = ratio(lambda r: per_field(r, "argvane"))
                    level += " (as built by default)"
                add("| %s | %s | %.1f |" % (level, fmt_us(pf), x["compile_cpu"]))
            add("")
        add("| ratio | median |")
        add("|---|---|")
        pairs = [
            ("argvane / argh, expansion per field",
             lambda r: per_field(r, "argvane") / per_field(r, "argh")),
            ("argvane / walker floor, expansion per field",
             lambda r: per_field(r, "argvane") / per_field(r, "walker")),
            ("argvane / replay token by token, expansion per field",
             lambda r: per_field(r, "argvane") / per_field(r, "replay_tokens")),
            ("argvane / argh, rustc total",
             lambda r: r["argvane"]["total"] / r["argh"]["total"]),
            ("argvane / hand-written output, rustc total",
             lambda r: r["argvane"]["total"] / r["handwritten"]["total"]),
            ("hand-written output / no derive, rustc total",
             lambda r: r["handwritten"]["total"] / r["nodrv"]["total"]),
        ]
        for label, f in pairs:
            add("| %s | %s |" % (label, fmt_ratio(ratio(f))))
        add("")
        pf = ratio(lambda r: per_field(r, "argvane"))
        sh = ratio(lambda r: share(r, "argvane"))
        pr = ratio(lambda r: per_field(r, "argvane") / per_field(r, "argh"))
        targets.append(("expansion per field ≤ 0.40× argh (%s against %s)" % (
            fmt_us(pf), fmt_us(ratio(lambda r: per_field(r, "argh")))), fmt_ratio(pr),
            verdict(pr, 0.40)))
        targets.append(("expansion ≤ 3 %% of rustc total (argh: %s)" % fmt_pct(
            ratio(lambda r: share(r, "argh"))), fmt_pct(sh),
            verdict(None if sh is None else sh * 100, 3)))

        lin = [r["lin"] for r in rounds if r.get("lin")]
        checked = [r["lin"] for r in rounds if r.get("lin") and r.get("lin_checked", True)]
        if lin:
            add("## Linearity (one struct of B fields, expansion per field)")
            add("")
            add("`cargo rustc --profile check`, %d rounds: %d of them expansion and analysis, "
                "no code generation, the others expansion alone (`-Z no-analysis`)." % (
                    len(lin), len(checked)))
            add("")
            lvars = sorted({k.split("@")[0] for k in lin[0]} - {"nodrv"},
                           key=["argvane", "argh", "walker"].index)
            add("| B | " + " | ".join(lvars) + " |")
            add("|---|" + "---|" * len(lvars))
            sizes = sorted({int(k.split("@")[1]) for k in lin[0]})

            def lpf(r, v, b):
                return (r["%s@%d" % (v, b)]["expand"] - r["nodrv@%d" % b]["expand"]) / b

            for b in sizes:
                add("| %d | %s |" % (b, " | ".join(
                    fmt_us(med([lpf(r, v, b) for r in lin])) for v in lvars)))
            add("")
            tvars = [v for v in lvars if v != "walker"]
            add("The whole check of the same crates (`total`), per field: compiling the "
                "generated code. Rounds with analysis: %d." % len(checked))
            add("")
            add("| B | " + " | ".join(tvars) + " |")
            add("|---|" + "---|" * len(tvars))
            for b in sizes:
                add("| %d | %s |" % (b, " | ".join(
                    fmt_us(med([r["%s@%d" % (v, b)]["total"] / b for r in checked]))
                    for v in tvars)))
            add("")
            if len(sizes) > 1:
                add("| ratio, per field at B=%d / at B=%d | %s |" % (
                    sizes[-1], sizes[0], " | ".join(lvars)))
                add("|---|" + "---|" * len(lvars))
                add("| median | %s |" % " | ".join(fmt_ratio(med(
                    [lpf(r, v, sizes[-1]) / lpf(r, v, sizes[0]) for r in lin]))
                    for v in lvars))
                add("")
                if "argvane" in lvars:
                    lr = med([lpf(r, "argvane", sizes[-1]) / lpf(r, "argvane", sizes[0])
                              for r in lin])
                    targets.append(("linear up to %d fields (per-field ratio ≤ 1.25)"
                                    % sizes[-1], fmt_ratio(lr), verdict(lr, 1.25)))
    cold = data.get("cold_rounds")
    if cold:
        add("## Cold `cargo build` (debug; default jobs = %d, and `-j1`)" % JOBS)
        add("")
        add("User crate: %s = %d fields. %d rounds." % (
            data["user_workload"], data["user_fields"], len(cold)))
        add("")
        add("| build | wall | CPU | wall `-j1` | CPU `-j1` |")
        add("|---|---|---|---|---|")
        names = []
        for k in cold[0]:
            nm = k.split("|")[0]
            if nm not in names:
                names.append(nm)

        def cv(name, j, what):
            return med([r["%s|%d" % (name, j)][what] for r in cold
                        if "%s|%d" % (name, j) in r])

        for nm in names:
            add("| %s | %s | %s | %s | %s |" % (nm, fmt_s(cv(nm, 0, "wall")),
                                                fmt_s(cv(nm, 0, "cpu")),
                                                fmt_s(cv(nm, 1, "wall")),
                                                fmt_s(cv(nm, 1, "cpu"))))
        add("")

        def cr(a, b, j, what):
            ka, kb = "%s|%d" % (a, j), "%s|%d" % (b, j)
            return med([r[ka][what] / r[kb][what] for r in cold if ka in r and kb in r])

        add("| ratio | wall | CPU | wall `-j1` | CPU `-j1` |")
        add("|---|---|---|---|---|")
        for a, b in (("argvane-derive", "argh_derive"),
                     ("user: clap 2 + argvane", "user: clap 2 alone")):
            if a in names and b in names:
                add("| %s / %s | %s | %s | %s | %s |" % (
                    a, b, fmt_ratio(cr(a, b, 0, "wall")), fmt_ratio(cr(a, b, 0, "cpu")),
                    fmt_ratio(cr(a, b, 1, "wall")), fmt_ratio(cr(a, b, 1, "cpu"))))
        add("")
        if "argvane-derive" in names:
            x = cr("argvane-derive", "argh_derive", 0, "wall")
            targets.append(("argvane-derive cold wall ≤ 1.0× argh_derive", fmt_ratio(x),
                            verdict(x, 1.0)))
            x = cr("argvane-derive", "argh_derive", 1, "cpu")
            targets.append(("argvane-derive cold `-j1` CPU ≤ 1.0× argh_derive", fmt_ratio(x),
                            verdict(x, 1.0)))
            x = cr("argvane-derive", "argh_derive", 1, "wall")
            targets.append(("argvane-derive cold `-j1` wall ≤ 1.0× argh_derive", fmt_ratio(x),
                            verdict(x, 1.0)))
        if "user: clap 2 + argvane" in names:
            x = cr("user: clap 2 + argvane", "user: clap 2 alone", 0, "wall")
            targets.append(("user crate cold wall ≤ 1.05× clap 2 alone", fmt_ratio(x),
                            verdict(x, 1.05)))
            x = cr("user: clap 2 + argvane", "user: clap 2 alone", 1, "wall")
            targets.append(("(user crate cold `-j1` wall, for reference)", fmt_ratio(x),
                            "—"))
    margin = data.get("margin")
    if margin and margin.get("rounds"):
        mr = margin["rounds"]
        add("## What a derive adds to a crate that already builds clap 2 and serde's derive")
        add("")
        add("Cold `cargo build -j1` of a crate with `clap = \"2\"` and `serde` with "
            "`derive` (and so syn), plus the derive. Counted: the CPU (user + system) of "
            "the compiler processes of the packages that the build without the derive "
            "does not have, taken per process through `RUSTC_WRAPPER` and `CXX` wrappers "
            "(the C++ compiles of a build script count toward its package). %d rounds."
            % len(mr))
        add("")
        add("| derive | package | CPU |")
        add("|---|---|---|")
        for name in ("argvane", "argh"):
            pkgs = sorted({p for r in mr for p in r[name]["added"]})
            for p in pkgs:
                add("| %s | %s | %s |" % (name, p, fmt_s(med(
                    [r[name]["added"].get(p) for r in mr]))))
            add("| %s | **all it adds** | **%s** |" % (name, fmt_s(med(
                [r[name]["cpu"] for r in mr]))))
        grown = sorted({"%s: %s" % (n, p) for r in mr for n in ("argvane", "argh")
                        for p in r[n]["grown"]})
        if grown:
            add("")
            add("Packages of the base that cost clearly more with the derive (not counted): "
                + ", ".join(grown) + ".")
        add("")
        x = med([r["argvane"]["cpu"] / r["argh"]["cpu"] for r in mr])
        targets.append(("added to a crate with clap 2 and serde's derive, `-j1` CPU "
                        "≤ 3.0× what argh adds", fmt_ratio(x), verdict(x, 3.0)))
    if targets:
        add("## Targets")
        add("")
        add("| target | measured | |")
        add("|---|---|---|")
        for t in targets:
            add("| %s | %s | %s |" % t)
        add("")
    cxx = data.get("cxx")
    if cxx:
        add("## The C++ core")
        add("")
        files = sorted(cxx["files"], key=lambda t: -t[1])
        total = sum(t[1] for t in files)
        add("`g++ -std=c++17 -O0 -c`, one file at a time: %d files, %.1f CPU-s in all." % (
            len(files), total))
        add("")
        if files:
            add("| file | CPU |")
            add("|---|---|")
            for f, t, ok in files[:12]:
                add("| %s | %.2f s%s |" % (f, t, "" if ok else " (does not compile)"))
            add("")
        if cxx.get("layers"):
            add("")
            add("One translation unit per layer (`-O0`; the build script's longest job "
                "bounds its wall time):")
            add("")
            add("| layer | files | CPU | CPU with `-g` |")
            add("|---|---|---|---|")
            for layer, n, t, ok, tg in sorted(cxx["layers"], key=lambda x: -x[2]):
                add("| src/%s | %d | %.2f s%s | %.2f s |" % (
                    layer, n, t, "" if ok else " (does not compile)", tg))
            add("")
        bu = cxx.get("build_units") or {}
        if bu:
            add("The units that build.rs compiles, `g++ -std=c++17 %s -c` as it runs them:" % " ".join(BUILD_RS_GCC_FLAGS))
            add("")
            add("| build | unit | files of each layer | CPU |")
            add("|---|---|---|---|")
            for k in ("-j1", "default"):
                for n, layers, t in bu.get(k, []):
                    add("| %s | %s | %s | %.2f s |" % (
                        "`-j1`" if k == "-j1" else "default jobs", n, ", ".join(layers), t))
            add("")
        if "headers" in cxx:
            add("The %d standard headers that the core includes, alone in one file: "
                "%.2f CPU-s, paid by every file that includes them all." % tuple(cxx["headers"]))
        if "unity" in cxx:
            t, ok, err = cxx["unity"]
            add("All files as one translation unit: %s." % (
                "%.1f CPU-s" % t if ok else "does not compile: %s" % err))
        add("")
        add("`cc` dependency: `%s`." % cxx.get("cc_dep", ""))
        units = cxx.get("units") or []
        bs = [u for u in units if u[0] == "argvane-derive"]
        if bs:
            add("")
            add("Units of a cold `cargo build` of argvane-derive (`--timings`, default jobs):")
            add("")
            add("| unit | start | duration |")
            add("|---|---|---|")
            for u in sorted(units, key=lambda u: u[2]):
                add("| %s %s | %.2f s | %.2f s |" % (u[0], u[1], u[2], u[3]))
            run_ = [u for u in bs if "run" in u[1]]
            lib = [u for u in bs if u[1] == "lib"]
            if run_ and lib:
                add("")
                add("The build script starts at %.2f s and runs %.2f s; the derive is done "
                    "at %.2f s." % (run_[0][2], run_[0][3], lib[0][2] + lib[0][3]))
        if cxx.get("cc_flags"):
            add("")
            add("A compile as `cc` runs it: `%s`" % cxx["cc_flags"])
        add("")
    for err in data.get("errors") or []:
        add("A phase failed: " + err.splitlines()[0])
        add("")
        add("```")
        lines.extend(err.splitlines()[1:])
        add("```")
        add("")
    if data.get("verify"):
        add("## Hand-written output against argvane's expansion")
        add("")
        if data["verify"] == "identical":
            add("`-Zunpretty=expanded` of both crates: identical (apart from the helper "
                "attributes).")
        else:
            add("`-Zunpretty=expanded` of both crates differs (hand-written on the left):")
            add("")
            add("```")
            add(data["verify"].split("\n", 1)[1])
            add("```")
        add("")
    return "\n".join(lines)


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass

    def out(cmd):
        try:
            return subprocess.run(cmd, capture_output=True, text=True).stdout.splitlines()[0]
        except (OSError, IndexError):
            return "?"

    return {"cpu": cpu, "nproc": JOBS, "rustc": out(["rustc", "--version"]),
            "gxx": out(["g++", "--version"]),
            "load": "load average %.1f at start" % os.getloadavg()[0],
            "host": platform.node()}


def main():
    os.makedirs(BENCH_DIR, exist_ok=True)
    data = {"date": datetime.date.today().isoformat(), "machine": machine()}
    snapshot()
    log("probing argvane")
    have_argvane, have_enums, note = argvane_state()
    data["argvane_note"] = note
    if note:
        log(note)
    enum_variants = ENUM_VARIANTS if (have_enums or not have_argvane) else 0
    if have_argvane and not have_enums and ENUM_VARIANTS:
        log("argvane does not build enums yet: the workloads have no enum")
    workload = gen.make_workload(STRUCTS, FIELDS, 0, enum_variants, VARIANT_FIELDS)
    data["workload"] = "%d structs × %d fields%s" % (
        STRUCTS, FIELDS, ", an enum of %d variants (every second with %d fields) "
        "under a top-level struct" % (enum_variants, VARIANT_FIELDS) if enum_variants else "")
    global USER_ENUM_VARIANTS
    if have_argvane and not have_enums:
        USER_ENUM_VARIANTS = 0
    data["user_workload"] = "%d structs × %d fields, an enum of %d variants" % (
        USER_STRUCTS, USER_FIELDS, USER_ENUM_VARIANTS)
    variants = ["nodrv", "nodrv_argh", "walker", "argh"]
    lin_variants = ["nodrv", "walker", "argh"]
    if have_argvane:
        variants += ["handwritten", "replay", "replay_tokens", "argvane"]
        lin_variants.append("argvane")
    data["errors"] = []

    def phase(name, fn, *args):
        try:
            fn(*args)
        except RuntimeError as e:
            log("phase %s failed: %s" % (name, e))
            data["errors"].append("%s: %s" % (name, first_errors(str(e), 8)))

    if "expand" not in SKIP:
        phase("expand", phase_expand, variants, workload, lin_variants, data)
    if have_argvane and "verify" not in SKIP:
        log("comparing the hand-written output with argvane's expansion")
        phase("verify", phase_verify, data)
    targets, ufields = write_cold_crates(have_argvane)
    data["user_fields"] = ufields
    if "cold" not in SKIP:
        log("cold builds")
        phase("cold", phase_cold, targets, data)
    if have_argvane and "margin" not in SKIP:
        log("what each derive adds to a crate with clap 2 and serde's derive")
        phase("margin", phase_margin, data)
    if have_argvane and "opt" not in SKIP:
        log("expansion with the C++ core at other optimisation levels")
        phase("opt", phase_opt, workload, data)
    if "cxx" not in SKIP:
        log("C++ core")
        phase("cxx", phase_cxx, targets, data)
    with open(os.path.join(BENCH_DIR, "results.json"), "w") as f:
        json.dump(data, f, indent=1)
    text = report(data)
    os.makedirs(os.path.dirname(RESULTS), exist_ok=True)
    with open(RESULTS, "w") as f:
        f.write(text + "\n")
    print(text)
    log("written to %s (raw data: %s)" % (RESULTS, os.path.join(BENCH_DIR, "results.json")))


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "report":
        with open(os.path.join(BENCH_DIR, "results.json")) as f:
            print(report(json.load(f)))
    else:
        main()
