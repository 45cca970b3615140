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
//! costs more CPU, for the least wall time. There are never more units than
//! `NUM_JOBS`, so at most that many compilers run at once. `cc` finds the
//! compiler and its flags, and then archives the objects and tells cargo
//! how to link them; nothing else is needed at build time.
//!
//! Proc macros are built at opt-level 0, and unoptimised C++ spends most of
//! its time in calls that inlining removes, so the core is compiled at `-Og`
//! unless cargo asks for more; `CXXFLAGS` come after and can override it.
//!
//! The script itself is written plainly (no threads, no sorting or
//! iterator adaptors of its own): every generic it instantiates is compiled
//! into it, and it is compiled on every cold build of a user's crate.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Stdio};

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
        let level = env::var("OPT_LEVEL").unwrap_or_default();
        if level.is_empty() || level == "0" {
            build.opt_level_str("g");
            // GCC's -Og leaves out two passes that pay for themselves: with
            // them the core runs about 9 % fewer instructions and compiles no
            // slower. Clang refuses -ftree-sra.
            if is_gcc(&build.get_compiler()) {
                build.flag("-ftree-sra").flag("-finline-functions-called-once");
            }
        }
    }
    let compiler = build.get_compiler();

    let jobs = match env::var("NUM_JOBS").map(|n| n.parse::<usize>()) {
        Ok(Ok(n)) if n > 1 => n,
        _ => 1,
    };
    // The whole of `src`: the layer folders, and the headers beside them
    // (`src/expansion.h`) that their files include.
    println!("cargo:rerun-if-changed=src");
    let mut files = Vec::new();
    let mut sizes = Vec::new();
    for layer in LAYERS {
        cpp_files(&src.join(layer), &mut files, &mut sizes);
    }

    let runs = cut(&sizes, if jobs < MAX_UNITS { jobs } else { MAX_UNITS });
    let mut children: Vec<(PathBuf, PathBuf, Child)> = Vec::new();
    let mut first = 0;
    for (index, &end) in runs.iter().enumerate() {
        let mut unit = String::new();
        for file in &files[first..end] {
            let path = fs::canonicalize(file).expect("a source file of the core");
            unit.push_str("#include ");
            unit.push_str(&format!("{:?}", path.display().to_string()));
            unit.push('\n');
        }
        first = end;
        let unit_path = out_dir.join(format!("argvane_core_{}.cpp", index));
        let object = out_dir.join(format!("argvane_core_{}.o", index));
        fs::write(&unit_path, unit).expect("OUT_DIR is writable");
        let mut command = compiler.to_command();
        if msvc {
            command.arg("/c").arg(&unit_path).arg(format!("/Fo{}", object.display()));
        } else {
            command.arg("-c").arg(&unit_path).arg("-o").arg(&object);
        }
        command.stdout(Stdio::null()).stderr(Stdio::piped());
        let child = command.spawn().expect("cannot run the C++ compiler");
        children.push((unit_path, object, child));
    }

    let mut archive = cc::Build::new();
    archive.cpp(true);
    let mut failed = false;
    for (unit, object, child) in children {
        let output = child.wait_with_output().expect("cannot run the C++ compiler");
        for line in String::from_utf8_lossy(&output.stderr).lines() {
            println!("cargo:warning={}", line);
        }
        if !output.status.success() {
            eprintln!("compiling {} failed", unit.display());
            failed = true;
        }
        archive.object(object);
    }
    if failed {
        std::process::exit(1);
    }
    archive.compile("argvane_core");
}

/// Whether the compiler is GCC, which names its copyright holder in
/// `--version`; compilers that take GCC's other flags (clang) do not. Asking
/// costs far less than compiling a probe.
fn is_gcc(compiler: &cc::Tool) -> bool {
    let mut command = compiler.to_command();
    command.arg("--version").stdin(Stdio::null()).stderr(Stdio::null());
    let output = match command.output() {
        Ok(output) if output.status.success() => output.stdout,
        _ => return false,
    };
    let needle = b"Free Software Foundation";
    let mut at = 0;
    while at + needle.len() <= output.len() {
        if &output[at..at + needle.len()] == needle {
            return true;
        }
        at += 1;
    }
    false
}

/// Asks cargo to rerun this script when the compiler or its flags change,
/// in every spelling `cc` reads: `CXX_x86_64-unknown-linux-gnu`,
/// `CXX_x86_64_unknown_linux_gnu`, `HOST_CXX`/`TARGET_CXX` and `CXX`.
fn rerun_on_compiler_change() {
    let target = env::var("TARGET").unwrap_or_default();
    let target_underscored = target.replace('-', "_");
    for var in COMPILER_VARS {
        println!("cargo:rerun-if-env-changed={}", var);
        println!("cargo:rerun-if-env-changed=HOST_{}", var);
        println!("cargo:rerun-if-env-changed=TARGET_{}", var);
        if !target.is_empty() {
            println!("cargo:rerun-if-env-changed={}_{}", var, target);
            println!("cargo:rerun-if-env-changed={}_{}", var, target_underscored);
        }
    }
}

/// Cuts files of these sizes into at most `units` runs, in order, of about
/// equal size in bytes: each file goes to the run that holds the middle of
/// its bytes. Gives the end of each run that is not empty.
fn cut(sizes: &[u64], units: usize) -> Vec<usize> {
    let mut total = 0;
    for size in sizes {
        total += size;
    }
    let units = units as u64;
    let mut ends = Vec::new();
    let mut before = 0;
    let mut last_run = 0;
    for (index, size) in sizes.iter().enumerate() {
        let mut run = (before + size / 2) * units / total.max(1);
        if run >= units {
            run = units - 1;
        }
        // A file starts a new run when it falls past the last one's.
        if ends.is_empty() || run != last_run {
            ends.push(index + 1);
            last_run = run;
        } else {
            *ends.last_mut().unwrap() = index + 1;
        }
        before += size;
    }
    ends
}

/// Appends the `.cpp` files of `dir`, in the order of their names, and
/// their sizes in bytes (at least 1).
fn cpp_files(dir: &Path, files: &mut Vec<PathBuf>, sizes: &mut Vec<u64>) {
    let entries = match fs::read_dir(dir) {
        Ok(entries) => entries,
        Err(_) => return,
    };
    let start = files.len();
    for entry in entries {
        let path = match entry {
            Ok(entry) => entry.path(),
            Err(_) => continue,
        };
        if path.extension().is_some_and(|ext| ext == "cpp") {
            // Insertion keeps the names in order; a layer has a handful.
            let mut at = files.len();
            while at > start && files[at - 1] > path {
                at -= 1;
            }
            files.insert(at, path);
        }
    }
    for file in &files[start..] {
        let size = fs::metadata(file).map_or(0, |meta| meta.len());
        sizes.push(if size == 0 { 1 } else { size });
    }
}
