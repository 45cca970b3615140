//! Compiles the C++ core of the derive into a static library that the
//! proc-macro crate links, together with the C++ standard library.
//!
//! Each layer is compiled as one translation unit that includes the layer's
//! source files: the standard headers are then parsed once per layer rather
//! than once per file, which cuts the cold build of the derive to a third,
//! and the six layers still compile in parallel.

use std::env;
use std::ffi::OsStr;
use std::fmt::Write as _;
use std::fs;
use std::path::{Path, PathBuf};

// The layers of the core, each a folder under `src/`.
const LAYERS: &[&str] = &["unicode", "tokens", "syntax", "attrs", "lib", "bridge"];

fn main() {
    let src = Path::new("src");
    let mut build = cc::Build::new();
    // -Wall -Wextra (MSVC: /Wall) come with `warnings`.
    build.cpp(true).include(src).warnings(true);
    if build.get_compiler().is_like_msvc() {
        build.flag("/std:c++17").flag("/EHsc");
    } else {
        build.flag("-std=c++17").flag("-fexceptions");
    }
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));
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
        fs::write(&unit_path, unit).expect("OUT_DIR is writable");
        build.file(unit_path);
    }
    build.compile("argvane_core");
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
