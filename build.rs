//! Compiles the C++ core of the derive into a static library that the
//! proc-macro crate links, together with the C++ standard library.
//!
//! Each layer is compiled as one translation unit that includes the layer's
//! source files: the standard headers are then parsed once per layer rather
//! than once per file, which cuts the cold build of the derive to a third.
//! The layers compile at the same time, on threads of this script, so the
//! build needs no dependency beyond `cc` itself; `cc` then archives the
//! objects and tells cargo how to link them.

use std::env;
use std::ffi::OsStr;
use std::fmt::Write as _;
use std::fs;
use std::path::{Path, PathBuf};
use std::thread;

// The layers of the core, each a folder under `src/`.
const LAYERS: &[&str] = &["unicode", "tokens", "syntax", "attrs", "lib", "bridge"];

fn main() {
    let src = Path::new("src");
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));

    let mut build = cc::Build::new();
    // -Wall -Wextra (MSVC: /Wall) come with `warnings`. Debug information
    // only costs compile time here: nobody steps through a derive.
    build.cpp(true).include(src).warnings(true).debug(false);
    let compiler = build.get_compiler();
    let msvc = compiler.is_like_msvc();
    if msvc {
        build.flag("/std:c++17").flag("/EHsc");
    } else {
        build.flag("-std=c++17").flag("-fexceptions");
    }
    let compiler = build.get_compiler();

    let mut jobs = Vec::new();
    for layer in LAYERS {
        let dir = src.join(layer);
        println!("cargo:rerun-if-changed={}", dir.display());
        let files = cpp_files(&dir);
        if files.is_empty() {
            continue;
        }
        let mut unit = String::new();
        for file in files {
            let path = fs::canonicalize(&file).expect("a source file of the core");
            writeln!(unit, "#include {:?}", path.display().to_string()).unwrap();
        }
        let unit_path = out_dir.join(format!("argvane_{}.cpp", layer));
        let object = out_dir.join(format!("argvane_{}.o", layer));
        fs::write(&unit_path, unit).expect("OUT_DIR is writable");

        let mut command = compiler.to_command();
        if msvc {
            command.arg("/c").arg(&unit_path).arg(format!("/Fo{}", object.display()));
        } else {
            command.arg("-c").arg(&unit_path).arg("-o").arg(&object);
        }
        let layer = layer.to_string();
        jobs.push((object, thread::spawn(move || (layer, command.output()))));
    }

    let mut objects = Vec::new();
    let mut failed = false;
    for (object, job) in jobs {
        let (layer, output) = job.join().expect("a compile thread");
        let output = output.unwrap_or_else(|e| panic!("cannot run the C++ compiler: {}", e));
        for line in String::from_utf8_lossy(&output.stderr).lines() {
            println!("cargo:warning={}", line);
        }
        if !output.status.success() {
            eprintln!("compiling the {} layer of the core failed", layer);
            failed = true;
        }
        objects.push(object);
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
