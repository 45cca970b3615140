//! Runtime of argvane: the `Argvane` trait that `#[derive(Argvane)]`
//! implements, and clap 2, which the generated code reaches as
//! `::argvane::clap`. A crate that uses the derive needs only this crate as a
//! dependency.
//!
//! ```no_run
//! use argvane::Argvane;
//!
//! /// Greets somebody.
//! #[derive(Argvane)]
//! struct Greet {
//!     /// Who to greet
//!     #[argvane(long, default_value = "world")]
//!     name: String,
//! }
//!
//! let greet = Greet::from_clap(&Greet::clap().get_matches());
//! ```

pub extern crate clap;

pub use argvane_derive::*;

/// A type that describes itself as a clap command line and can be built from
/// the parsed arguments. Implemented by `#[derive(Argvane)]`.
pub trait Argvane {
    /// The clap application of this type: its name, help texts, arguments
    /// and subcommands.
    fn clap<'a, 'b>() -> clap::App<'a, 'b>;

    /// Builds a value from the matches of a command line parsed by the
    /// application of [`Argvane::clap`].
    fn from_clap(matches: &clap::ArgMatches) -> Self;
}

/// The `validator_os` of every argument that the derive reads as text: clap 2
/// hands a `validator` a lossy copy of the value, then panics when
/// `value_of` meets text that is not UTF-8, so such a value is refused here.
#[doc(hidden)]
pub fn __validate_utf8(value: &std::ffi::OsStr) -> Result<(), std::ffi::OsString> {
    match value.to_str() {
        Some(_) => Ok(()),
        None => Err("invalid UTF-8 was detected".into()),
    }
}
