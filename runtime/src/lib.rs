#![doc = include_str!("../README.md")]

pub extern crate clap;

/// Derives [`Argvane`](trait@Argvane) for a struct with named fields or an
/// enum, from its fields or variants, its doc comments and its
/// `#[argvane(...)]` attributes.
///
/// - [What the derive makes of a type](crate#what-the-derive-makes-of-a-type):
///   the application, its name and package data, one argument per field.
/// - [Field shapes](crate#field-shapes): `bool`, `Option<T>`,
///   `Option<Option<T>>`, `Vec<T>`, counters and plain values.
/// - [Helper attributes](crate#helper-attributes): `name`, `rename_all`,
///   `long`, `short`, `about`, `version`, `author`, `default_value`, any
///   builder call as `METHOD = value` or `raw(METHOD = "code")`,
///   `parse(...)`, `flatten` and `subcommand`.
/// - [Names and casing](crate#names-and-casing) and
///   [doc comments as help](crate#doc-comments-as-help).
/// - [Subcommands and flatten](crate#subcommands-and-flatten): enums,
///   variants, subcommand fields and flattened fields.
/// - [Refused inputs](crate#refused-inputs): the messages that stop the
///   build.
#[doc(inline)]
pub use argvane_derive::Argvane;

/// A type that describes itself as a clap command line and can be built from
/// the parsed arguments. Implemented by [`#[derive(Argvane)]`](derive@Argvane);
/// see [the crate's guide](crate) for what the derive makes of a type.
///
/// ```
/// use argvane::Argvane;
///
/// #[derive(Argvane)]
/// struct Opt {
///     #[argvane(long)]
///     name: String,
/// }
///
/// let matches = Opt::clap().get_matches_from_safe(vec!["opt", "--name", "x"]).unwrap();
/// assert_eq!(Opt::from_clap(&matches).name, "x");
/// ```
pub trait Argvane {
    /// The clap application of this type: its name, help texts, arguments
    /// and subcommands. Further builder calls may be added to it before it
    /// parses a command line.
    fn clap<'a, 'b>() -> clap::App<'a, 'b>;

    /// Builds a value from the matches of a command line parsed by the
    /// application of [`Argvane::clap`]. The derived function panics when
    /// the matches come from another application and lack a value or the
    /// subcommand that the type requires.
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
