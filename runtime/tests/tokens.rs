//! Tokens of every kind that the compiler's lexer reads leave the derive as
//! the same tokens, on both roads: copied from the compiler's tokens (a
//! field's type) and lexed by the derive itself (a `raw(...)` string).
//!
//! `whole!` holds one rule per kind of token, each matching only the exact
//! tokens written in it. Every field names one rule twice: in its type and in
//! its `raw(help = ...)` string. A token that came back split or changed
//! (`c"x"` as `c` and `"x"`, `'r#a` as `'r`, `#` and `a`) matches no rule and
//! stops the build of this file with "no rules expected the token". This
//! target is built as edition 2021, where the compiler lexes these tokens.

use argvane::Argvane;
use std::str::FromStr;

macro_rules! whole {
    ($road:ident c_strings: c"x" c"" c"caf\u{e9}\xff\n" c"two
        lines") => { kind!($road c_strings) };
    ($road:ident raw_c_strings: cr"x" cr"" cr#"a "quoted" b"# cr##"a "# b"##) => {
        kind!($road raw_c_strings)
    };
    ($road:ident raw_lifetimes: 'r#a 'r#fn 'r#r 'r#café) => { kind!($road raw_lifetimes) };
    ($road:ident lifetimes: 'a 'static '_ 'r 'café) => { kind!($road lifetimes) };
    ($road:ident raw_identifiers: r#type r#fn r#match r#r r#café r#async) => {
        kind!($road raw_identifiers)
    };
    ($road:ident integer_suffixes: 1u8 2i128 3usize 0x4u16 0o5i8 0b1u32 6_u64 7sfx 0xfsfx) => {
        kind!($road integer_suffixes)
    };
    ($road:ident float_suffixes: 1.5f32 2e3f64 1e-3_f32 2.0sfx 3e3sfx 4E+2f64) => {
        kind!($road float_suffixes)
    };
    ($road:ident literal_suffixes: "s"sfx r"s"sfx r#"s"#sfx b"b"sfx br"b"sfx 'c'sfx b'b'sfx
        c"c"sfx cr"c"sfx cr#"c"#sfx) => {
        kind!($road literal_suffixes)
    };
}

/// What a rule of `whole!` gives: the field's type, or the help text, which
/// is the kind's name.
macro_rules! kind {
    (ty $kind:ident) => { Whole };
    (help $kind:ident) => { stringify!($kind) };
}

#[derive(Debug, PartialEq)]
struct Whole(String);

impl FromStr for Whole {
    type Err = String;
    fn from_str(s: &str) -> Result<Self, String> {
        Ok(Whole(s.to_string()))
    }
}

#[derive(Argvane, Debug, PartialEq)]
struct Tokens {
    #[argvane(long, raw(help = "whole!(help c_strings: c\"x\" c\"\" c\"caf\\u{e9}\\xff\\n\" c\"two
        lines\")"))]
    c_strings: Option<whole!(ty c_strings: c"x" c"" c"caf\u{e9}\xff\n" c"two
        lines")>,
    #[argvane(long, raw(help = r###"whole!(help raw_c_strings: cr"x" cr"" cr#"a "quoted" b"# cr##"a "# b"##)"###))]
    raw_c_strings: Option<whole!(ty raw_c_strings: cr"x" cr"" cr#"a "quoted" b"# cr##"a "# b"##)>,
    #[argvane(long, raw(help = "whole!(help raw_lifetimes: 'r#a 'r#fn 'r#r 'r#café)"))]
    raw_lifetimes: Option<whole!(ty raw_lifetimes: 'r#a 'r#fn 'r#r 'r#café)>,
    #[argvane(long, raw(help = "whole!(help lifetimes: 'a 'static '_ 'r 'café)"))]
    lifetimes: Option<whole!(ty lifetimes: 'a 'static '_ 'r 'café)>,
    #[argvane(long, raw(help = "whole!(help raw_identifiers: r#type r#fn r#match r#r r#café r#async)"))]
    raw_identifiers: Option<whole!(ty raw_identifiers: r#type r#fn r#match r#r r#café r#async)>,
    #[argvane(long, raw(help = "whole!(help integer_suffixes: 1u8 2i128 3usize 0x4u16 0o5i8 0b1u32 6_u64 7sfx 0xfsfx)"))]
    integer_suffixes: Option<whole!(ty integer_suffixes: 1u8 2i128 3usize 0x4u16 0o5i8 0b1u32 6_u64 7sfx 0xfsfx)>,
    #[argvane(long, raw(help = "whole!(help float_suffixes: 1.5f32 2e3f64 1e-3_f32 2.0sfx 3e3sfx 4E+2f64)"))]
    float_suffixes: Option<whole!(ty float_suffixes: 1.5f32 2e3f64 1e-3_f32 2.0sfx 3e3sfx 4E+2f64)>,
    #[argvane(long, raw(help = r###"whole!(help literal_suffixes: "s"sfx r"s"sfx r#"s"#sfx b"b"sfx br"b"sfx 'c'sfx b'b'sfx
        c"c"sfx cr"c"sfx cr#"c"#sfx)"###))]
    literal_suffixes: Option<whole!(ty literal_suffixes: "s"sfx r"s"sfx r#"s"#sfx b"b"sfx br"b"sfx 'c'sfx b'b'sfx
        c"c"sfx cr"c"sfx cr#"c"#sfx)>,
}

const KINDS: &[&str] = &[
    "c_strings",
    "raw_c_strings",
    "raw_lifetimes",
    "lifetimes",
    "raw_identifiers",
    "integer_suffixes",
    "float_suffixes",
    "literal_suffixes",
];

#[test]
fn every_kind_of_token_comes_back_whole_on_both_roads() {
    let mut help = Vec::new();
    Tokens::clap().write_help(&mut help).unwrap();
    let help = String::from_utf8(help).unwrap();
    let mut args = vec!["prog".to_string()];
    for kind in KINDS {
        // The `raw(help = ...)` code ran: its text is the kind of its rule.
        let line = [format!("--{}", kind), format!("<{}>", kind), kind.to_string()];
        assert!(
            help.lines().any(|l| l.split_whitespace().eq(line.iter().map(|w| w.as_str()))),
            "{:?} lacks {:?}",
            help,
            line
        );
        args.push(format!("--{}", kind));
        args.push(format!("value of {}", kind));
    }
    let matches = Tokens::clap().get_matches_from_safe(args).unwrap();
    let value = |kind: &str| Some(Whole(format!("value of {}", kind)));
    assert_eq!(
        Tokens::from_clap(&matches),
        Tokens {
            c_strings: value("c_strings"),
            raw_c_strings: value("raw_c_strings"),
            raw_lifetimes: value("raw_lifetimes"),
            lifetimes: value("lifetimes"),
            raw_identifiers: value("raw_identifiers"),
            integer_suffixes: value("integer_suffixes"),
            float_suffixes: value("float_suffixes"),
            literal_suffixes: value("literal_suffixes"),
        }
    );
}
