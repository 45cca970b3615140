//! Compiles the C++ core of the derive into a static library that the
//! proc-macro crate links, together with the C++ standard library.
//!
//! The core's source files are compiled as a few large translation units
//! that include them, so that the standard headers and the templates the
//! files share are parsed and instantiated once per unit rather than once
//! per file. With one job (`cargo build -j1`) the whole core is one unit,
//! which costs the least CPU. With more jobs the files, in the order of the
//! layers, are cut into up to `MAX_UNITS` runs of about equal size,
//! compiled at the same time: each unit parses the headers again, so this
//! costs more CPU, for the least wall time. At most `NUM_JOBS` compilers
//! run at once. `cc` finds the compiler and its flags, and then archives
//! the objects and tells cargo how to link them; nothing else is needed at
//! build time.
//!
//! Proc macros are built at opt-level 0, and unoptimised C++ spends most of
//! its time in calls that inlining removes, so the core is compiled at `-Og`
//! unless cargo asks for more; `CXXFLAGS` come after and can override it.

use std::env;
use std::ffi::OsStr;
use std::fmt::Write as _;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Command, Output};
use std::sync::Mutex;
use std::thread;

/// The layers of the core, each a folder under `src/`, in the order in
/// which the units include their files. CMakeLists.txt compiles every file
/// alone and the whole core as one unit, so that its build catches a file
/// that relies on another's includes and names that clash when files share
/// a unit: any run of files in this order then compiles as a unit.
const LAYERS: &[&str] = &["unicode", "tokens", "syntax", "attrs", "lib", "bridge"];

/// The most units the core is cut into when more than one job is allowed:
/// beyond it, the headers that every unit parses cost more than the
/// shorter longest unit saves.
const MAX_UNITS: usize = 5;

/// The variables through which `cc` picks the compiler and its flags.
const COMPILER_VARS: &[&str] = &["CXX", "CXXFLAGS", "CC", "CFLAGS"];

fn main() {
    let src = Path::new("src");
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));
    rerun_on_compiler_change();

    let mut build = cc::Build::new();
    // -Wall -Wextra (MSVC: /Wall) come with `warnings`. Debug information
    // only costs compile time here: nobody steps through a derive.
    build.cpp(true).include(src).warnings(true).debug(false);
    let msvc = build.get_compiler().is_like_msvc();
    if msvc {
        build.flag("/std:c++17").flag("/EHsc");
    } else {
        build.flag("-std=c++17").flag("-fexceptions");
        if env::var("OPT_LEVEL").map_or(true, |level| level == "0") {
            build.opt_level_str("g");
            // GCC's -Og leaves out two passes that pay for themselves: with
            // them the core runs about 9 % fewer instructions and compiles no
            // slower. Clang refuses -ftree-sra (and only warns about the
            // other), so one probe of it tells whether the compiler is GCC.
            if build.is_flag_supported("-ftree-sra").unwrap_or(false) {
                build.flag("-ftree-sra").flag("-finline-functions-called-once");
            }
        }
    }
    let compiler = build.get_compiler();

    let jobs = env::var("NUM_JOBS").ok().and_then(|n| n.parse().ok()).unwrap_or(1usize).max(1);
    // The whole of `src`: the layer folders, and the headers beside them
    // (`src/expansion.h`) that their files include.
    println!("cargo:rerun-if-changed={}", src.display());
    let mut files = Vec::new();
    for layer in LAYERS {
        files.extend(cpp_files(&src.join(layer)));
    }

    let mut pending = Vec::new();
    for (index, unit_files) in cut(&files, jobs.min(MAX_UNITS)).iter().enumerate() {
        let mut unit = String::new();
        for file in unit_files {
            let path = fs::canonicalize(file).expect("a source file of the core");
            writeln!(unit, "#include {:?}", path.display().to_string()).unwrap();
        }
        let unit_path = out_dir.join(format!("argvane_core_{}.cpp", index));
        let object = out_dir.join(format!("argvane_core_{}.o", index));
        fs::write(&unit_path, unit).expect("OUT_DIR is writable");
        let mut command = compiler.to_command();
        if msvc {
            command.arg("/c").arg(&unit_path).arg(format!("/Fo{}", object.display()));
        } else {
            command.arg("-c").arg(&unit_path).arg("-o").arg(&object);
        }
        pending.push((unit_path.display().to_string(), object, command));
    }

    let objects: Vec<PathBuf> = pending.iter().map(|(_, object, _)| object.clone()).collect();
    let mut failed = false;
    for (unit, output) in run_all(pending, jobs) {
        let output = output.unwrap_or_else(|e| panic!("cannot run the C++ compiler: {}", e));
        for line in String::from_utf8_lossy(&output.stderr).lines() {
            println!("cargo:warning={}", line);
        }
        if !output.status.success() {
            eprintln!("compiling {} failed", unit);
            failed = true;
        }
    }
    if failed {
        std::process::exit(1);
    }

    let mut archive = cc::Build::new();
    archive.cpp(true);
    for object in &objects {
        archive.object(object);
    }
    archive.compile("argvane_core");
}

/// Runs the compiles on at most `jobs` threads; the outputs come back in
/// the order of the commands.
fn run_all(
    commands: Vec<(String, PathBuf, Command)>,
    jobs: usize,
) -> Vec<(String, std::io::Result<Output>)> {
    let count = commands.len();
    let queue = Mutex::new(commands.into_iter().enumerate().collect::<Vec<_>>());
    let done = Mutex::new(Vec::with_capacity(count));
    thread::scope(|scope| {
        for _ in 0..jobs.min(count) {
            scope.spawn(|| {
                while let Some((index, (unit, _, mut command))) = next(&queue) {
                    let output = command.output();
                    done.lock().expect("the finished compiles").push((index, unit, output));
                }
            });
        }
    });
    let mut done = done.into_inner().expect("the finished compiles");
    done.sort_by_key(|(index, _, _)| *index);
    done.into_iter().map(|(_, unit, output)| (unit, output)).collect()
}

fn next<T>(queue: &Mutex<Vec<T>>) -> Option<T> {
    queue.lock().expect("the queue of compiles").pop()
}

/// Asks cargo to rerun this script when the compiler or its flags change,
/// in every spelling `cc` reads: `CXX_x86_64-unknown-linux-gnu`,
/// `CXX_x86_64_unknown_linux_gnu`, `HOST_CXX`/`TARGET_CXX` and `CXX`.
fn rerun_on_compiler_change() {
    let target = env::var("TARGET").unwrap_or_default();
    for var in COMPILER_VARS {
        println!("cargo:rerun-if-env-changed={}", var);
        println!("cargo:rerun-if-env-changed=HOST_{}", var);
        println!("cargo:rerun-if-env-changed=TARGET_{}", var);
        if !target.is_empty() {
            println!("cargo:rerun-if-env-changed={}_{}", var, target);
            println!("cargo:rerun-if-env-changed={}_{}", var, target.replace('-', "_"));
        }
    }
}

/// Cuts `files` into at most `units` runs, in order, of about equal size in
/// bytes: each file goes to the run that holds the middle of its bytes.
fn cut(files: &[PathBuf], units: usize) -> Vec<Vec<PathBuf>> {
    let sizes: Vec<u64> = files
        .iter()
        .map(|file| fs::metadata(file).map_or(1, |meta| meta.len().max(1)))
        .collect();
    let total: u64 = sizes.iter().sum::<u64>().max(1);
    let units = units.max(1) as u64;
    let mut runs: Vec<Vec<PathBuf>> = vec![Vec::new(); units as usize];
    let mut before = 0;
    for (file, size) in files.iter().zip(&sizes) {
        let run = ((before + size / 2) * units / total).min(units - 1);
        runs[run as usize].push(file.clone());
        before += size;
    }
    runs.retain(|run| !run.is_empty());
    runs
}

fn cpp_files(dir: &Path) -> Vec<PathBuf> {
    let entries = match fs::read_dir(dir) {
        Ok(entries) => entries,
        Err(_) => return Vec::new(),
    };
    let mut files: Vec<PathBuf> = entries
        .filter_map(|entry| entry.ok().map(|entry| entry.path()))
        .filter(|path| path.extension() == Some(OsStr::new("cpp")))
        .collect();
    files.sort();
    files
}
