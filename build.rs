//! Compiles the C++ core of the derive into a static library that the
//! proc-macro crate links, together with the C++ standard library.

use std::ffi::OsStr;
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
    for layer in LAYERS {
        let dir = src.join(layer);
        println!("cargo:rerun-if-changed={}", dir.display());
        for file in cpp_files(&dir) {
            build.file(file);
        }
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
