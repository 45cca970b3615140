//! Field shapes, value parsers, names and builder calls of derived structs,
//! parsed by clap 2 from argument vectors and checked value by value, and the
//! errors clap reports for bad command lines.

use argvane::clap::ErrorKind;
use argvane::Argvane;
use std::ffi::{OsStr, OsString};
use std::fmt::{Debug, Display};
use std::os::unix::ffi::OsStrExt;
use std::path::PathBuf;
use std::str::FromStr;

mod common;
use common::{check_errors, check_values, parse, parse_os};

fn help_of<T: Argvane>() -> String {
    let mut out = Vec::new();
    T::clap().write_help(&mut out).unwrap();
    String::from_utf8(out).unwrap()
}

// ---------------------------------------------------------------- flags

#[derive(Argvane, Debug, PartialEq)]
struct Flags {
    #[argvane(short = "v", long = "verbose")]
    verbose: bool,
    #[argvane(long)]
    dry_run: bool,
}

#[test]
fn bool_fields_are_flags_that_are_present_or_not() {
    check_values(vec![
        (
            &[][..],
            Flags {
                verbose: false,
                dry_run: false,
            },
        ),
        (
            &["-v"],
            Flags {
                verbose: true,
                dry_run: false,
            },
        ),
        (
            &["--verbose"],
            Flags {
                verbose: true,
                dry_run: false,
            },
        ),
        (
            &["--dry_run"],
            Flags {
                verbose: false,
                dry_run: true,
            },
        ),
        (
            &["--dry_run", "-v"],
            Flags {
                verbose: true,
                dry_run: true,
            },
        ),
    ]);
}

#[test]
fn bool_flags_take_no_value_and_occur_once() {
    check_errors::<Flags>(vec![
        (
            &["-v", "-v"],
            ErrorKind::UnexpectedMultipleUsage,
            "'--verbose'",
        ),
        // Without rename_all the long name keeps the field's underscore.
        (&["--dry-run"], ErrorKind::UnknownArgument, "--dry-run"),
    ]);
}

// ---------------------------------------------------------------- options

#[derive(Argvane, Debug, PartialEq)]
struct Options {
    // The bare `short` takes the first character of the name.
    #[argvane(short, long)]
    port: Option<u16>,
    #[argvane(long)]
    level: Option<Option<u8>>,
    #[argvane(short = "I", long = "include")]
    include: Vec<String>,
    #[argvane(short = "v", parse(from_occurrences))]
    verbose: u8,
    #[argvane(long, default_value = "42")]
    jobs: u32,
}

impl Default for Options {
    fn default() -> Self {
        Options {
            port: None,
            level: None,
            include: vec![],
            verbose: 0,
            jobs: 42,
        }
    }
}

#[test]
fn option_vec_counter_and_default_fields_take_their_values() {
    let d = Options::default;
    let strings = |v: &[&str]| v.iter().map(|s| s.to_string()).collect::<Vec<_>>();
    check_values(vec![
        (&[][..], d()),
        (
            &["-p", "80"],
            Options {
                port: Some(80),
                ..d()
            },
        ),
        (
            &["--port", "8080"],
            Options {
                port: Some(8080),
                ..d()
            },
        ),
        (
            &["--port=1"],
            Options {
                port: Some(1),
                ..d()
            },
        ),
        (
            &["--level"],
            Options {
                level: Some(None),
                ..d()
            },
        ),
        (
            &["--level", "3"],
            Options {
                level: Some(Some(3)),
                ..d()
            },
        ),
        (
            &["--level=0"],
            Options {
                level: Some(Some(0)),
                ..d()
            },
        ),
        (
            &["--level", "-p", "2"],
            Options {
                level: Some(None),
                port: Some(2),
                ..d()
            },
        ),
        (
            &["-I", "a"],
            Options {
                include: strings(&["a"]),
                ..d()
            },
        ),
        (
            &["-I", "a", "--include", "b", "-Ic"],
            Options {
                include: strings(&["a", "b", "c"]),
                ..d()
            },
        ),
        (
            &["-I", "a", "b"],
            Options {
                include: strings(&["a", "b"]),
                ..d()
            },
        ),
        (&["-v"], Options { verbose: 1, ..d() }),
        (&["-vvv"], Options { verbose: 3, ..d() }),
        (
            &["-v", "-p", "5", "-vv"],
            Options {
                verbose: 3,
                port: Some(5),
                ..d()
            },
        ),
        (&["--jobs", "7"], Options { jobs: 7, ..d() }),
    ]);
}

#[test]
fn option_values_are_checked_by_the_from_str_of_their_inner_type() {
    check_errors::<Options>(vec![
        (
            &["--port", "eighty"],
            ErrorKind::ValueValidation,
            "invalid digit found in string",
        ),
        (
            &["--port", "70000"],
            ErrorKind::ValueValidation,
            "number too large to fit in target type",
        ),
        (
            &["--level", "x"],
            ErrorKind::ValueValidation,
            "invalid digit found in string",
        ),
        (
            &["--level", "300"],
            ErrorKind::ValueValidation,
            "number too large to fit in target type",
        ),
        (
            &["--jobs=-1"],
            ErrorKind::ValueValidation,
            "invalid digit found in string",
        ),
        // An Option<T> option needs its value; only Option<Option<T>> may go without.
        (&["--port"], ErrorKind::EmptyValue, "--port <port>"),
        (
            &["-p", "1", "-p", "2"],
            ErrorKind::UnexpectedMultipleUsage,
            "--port <port>",
        ),
    ]);
}

#[test]
fn a_rejected_value_names_the_argument_and_the_from_str_error() {
    let e = parse::<Options>(&["--port", "eighty"]).unwrap_err();
    assert_eq!(
        e.message,
        "error: Invalid value for '--port <port>': invalid digit found in string"
    );
}

// ---------------------------------------------------------------- positionals

#[derive(Argvane, Debug, PartialEq)]
struct Positionals {
    name: String,
    #[argvane(default_value = "out.txt")]
    output: String,
    numbers: Vec<u32>,
}

#[test]
fn positional_fields_in_declaration_order() {
    let p = |name: &str, output: &str, numbers: Vec<u32>| Positionals {
        name: name.to_string(),
        output: output.to_string(),
        numbers,
    };
    check_values(vec![
        (&["a"][..], p("a", "out.txt", vec![])),
        (&["a", "b"], p("a", "b", vec![])),
        (&["a", "b", "1", "2", "3"], p("a", "b", vec![1, 2, 3])),
    ]);
}

#[test]
fn a_plain_field_without_default_is_required() {
    check_errors::<Positionals>(vec![
        (&[][..], ErrorKind::MissingRequiredArgument, "<name>"),
        (
            &["a", "b", "1", "x"],
            ErrorKind::ValueValidation,
            "invalid digit found in string",
        ),
    ]);
}

// ---------------------------------------------------------------- parsers

#[derive(Debug, PartialEq)]
enum Quiet {
    Normal,
    Quiet,
    Silent,
}

fn quiet_level(n: u64) -> Quiet {
    match n {
        0 => Quiet::Normal,
        1 => Quiet::Quiet,
        _ => Quiet::Silent,
    }
}

fn parse_even(s: &str) -> Result<u32, String> {
    let n: u32 = s.parse().map_err(|e| format!("not a number: {}", e))?;
    if n % 2 == 0 {
        Ok(n)
    } else {
        Err(format!("odd number: {}", n))
    }
}

fn shout(s: &str) -> String {
    s.to_uppercase()
}

fn utf8_label(s: &OsStr) -> Result<String, OsString> {
    s.to_str()
        .map(|s| format!("<{}>", s))
        .ok_or_else(|| OsString::from("the label is not UTF-8"))
}

#[derive(Argvane, Debug, PartialEq)]
struct Parsers {
    #[argvane(parse(from_os_str))]
    path: PathBuf,
    #[argvane(long, parse(from_os_str))]
    out: Option<PathBuf>,
    #[argvane(long, parse(try_from_str = "parse_even"))]
    even: Option<u32>,
    #[argvane(long, parse(try_from_str = "parse_even"))]
    evens: Vec<u32>,
    #[argvane(long, parse(from_str = "shout"))]
    loud: Vec<String>,
    #[argvane(long, parse(from_str))]
    plain: Option<String>,
    #[argvane(long, parse(try_from_os_str = "utf8_label"))]
    label: Option<String>,
    #[argvane(short = "q", parse(from_occurrences = "quiet_level"))]
    quiet: Quiet,
}

fn parsers(path: &str) -> Parsers {
    Parsers {
        path: PathBuf::from(path),
        out: None,
        even: None,
        evens: vec![],
        loud: vec![],
        plain: None,
        label: None,
        quiet: Quiet::Normal,
    }
}

#[test]
fn each_parser_kind_converts_with_its_function() {
    let p = parsers;
    check_values(vec![
        (&["dir/file"][..], p("dir/file")),
        (
            &["a", "--out", "b/c"],
            Parsers {
                out: Some(PathBuf::from("b/c")),
                ..p("a")
            },
        ),
        (
            &["a", "--even", "4"],
            Parsers {
                even: Some(4),
                ..p("a")
            },
        ),
        (
            &["a", "--evens", "0", "--evens", "8"],
            Parsers {
                evens: vec![0, 8],
                ..p("a")
            },
        ),
        (
            &["a", "--loud", "hey", "--loud", "you"],
            Parsers {
                loud: vec!["HEY".into(), "YOU".into()],
                ..p("a")
            },
        ),
        (
            &["a", "--plain", "as is"],
            Parsers {
                plain: Some("as is".into()),
                ..p("a")
            },
        ),
        (
            &["a", "--label", "x"],
            Parsers {
                label: Some("<x>".into()),
                ..p("a")
            },
        ),
        (
            &["a", "-q"],
            Parsers {
                quiet: Quiet::Quiet,
                ..p("a")
            },
        ),
        (
            &["a", "-qqq"],
            Parsers {
                quiet: Quiet::Silent,
                ..p("a")
            },
        ),
    ]);
}

#[test]
fn a_try_from_str_function_rejects_values_with_its_own_message() {
    check_errors::<Parsers>(vec![
        (
            &["a", "--even", "3"],
            ErrorKind::ValueValidation,
            "odd number: 3",
        ),
        (
            &["a", "--even", "x"],
            ErrorKind::ValueValidation,
            "not a number: invalid digit found in string",
        ),
        (
            &["a", "--evens", "2", "--evens", "5"],
            ErrorKind::ValueValidation,
            "odd number: 5",
        ),
        (&[][..], ErrorKind::MissingRequiredArgument, "<path>"),
    ]);
    let e = parse::<Parsers>(&["a", "--even", "7"]).unwrap_err();
    assert_eq!(
        e.message,
        "error: Invalid value for '--even <even>': odd number: 7"
    );
}

#[test]
fn os_str_parsers_see_values_that_are_not_utf8() {
    let raw = |b: &[u8]| OsStr::from_bytes(b).to_os_string();
    let v = parse_os::<Parsers>(vec![raw(b"dir/\xff"), "--out".into(), raw(b"\xfe")]).unwrap();
    assert_eq!(v.path, PathBuf::from(raw(b"dir/\xff")));
    assert_eq!(v.out, Some(PathBuf::from(raw(b"\xfe"))));

    let e = parse_os::<Parsers>(vec!["a".into(), "--label".into(), raw(b"\xff")]).unwrap_err();
    assert_eq!(e.kind, ErrorKind::ValueValidation);
    assert!(
        e.message.contains("the label is not UTF-8"),
        "{}",
        e.message
    );
}

/// With a parse item a bool field is an ordinary value: it takes a value
/// and is required.
#[derive(Argvane, Debug, PartialEq)]
struct Switch {
    #[argvane(long, parse(try_from_str))]
    enabled: bool,
}

#[test]
fn a_bool_field_with_a_parser_takes_a_value() {
    check_values(vec![
        (&["--enabled", "true"][..], Switch { enabled: true }),
        (&["--enabled=false"], Switch { enabled: false }),
    ]);
    check_errors::<Switch>(vec![
        (
            &[][..],
            ErrorKind::MissingRequiredArgument,
            "--enabled <enabled>",
        ),
        (&["--enabled"], ErrorKind::EmptyValue, "--enabled <enabled>"),
        (
            &["--enabled", "yes"],
            ErrorKind::ValueValidation,
            "provided string was not `true` or `false`",
        ),
    ]);
}

// ---------------------------------------------------------------- names

#[derive(Argvane, Debug, PartialEq)]
#[argvane(rename_all = "kebab")]
struct Naming {
    #[argvane(long)]
    dry_run: bool,
    // `long` comes before the field's rename_all, so it keeps the kebab form.
    #[argvane(long, rename_all = "snake_case")]
    max_depth: Option<u32>,
    #[argvane(rename_all = "SCREAMING-SNAKE-CASE", long)]
    log_level: Option<String>,
    #[argvane(rename_all = "camelCase", long)]
    output_file: Option<String>,
    #[argvane(rename_all = "Pascal Case", long)]
    input_file: Option<String>,
    #[argvane(rename_all = "verbatim", long)]
    keep_me: bool,
    // The new name is cased with the container's casing.
    #[argvane(name = "out_dir", long)]
    target_directory: Option<String>,
    // `long` before `name` keeps the field's own name.
    #[argvane(long, name = "source")]
    src_dir: Option<String>,
    #[argvane(long)]
    r#type: Option<String>,
}

impl Default for Naming {
    fn default() -> Self {
        Naming {
            dry_run: false,
            max_depth: None,
            log_level: None,
            output_file: None,
            input_file: None,
            keep_me: false,
            target_directory: None,
            src_dir: None,
            r#type: None,
        }
    }
}

#[test]
fn names_follow_name_and_rename_all_items_in_order() {
    let d = Naming::default;
    let s = |v: &str| Some(v.to_string());
    check_values(vec![
        (&[][..], d()),
        (
            &["--dry-run"],
            Naming {
                dry_run: true,
                ..d()
            },
        ),
        (
            &["--max-depth", "2"],
            Naming {
                max_depth: Some(2),
                ..d()
            },
        ),
        (
            &["--LOG_LEVEL", "x"],
            Naming {
                log_level: s("x"),
                ..d()
            },
        ),
        (
            &["--outputFile", "x"],
            Naming {
                output_file: s("x"),
                ..d()
            },
        ),
        (
            &["--InputFile", "x"],
            Naming {
                input_file: s("x"),
                ..d()
            },
        ),
        (
            &["--keep_me"],
            Naming {
                keep_me: true,
                ..d()
            },
        ),
        (
            &["--out-dir", "x"],
            Naming {
                target_directory: s("x"),
                ..d()
            },
        ),
        (
            &["--src-dir", "x"],
            Naming {
                src_dir: s("x"),
                ..d()
            },
        ),
        (
            &["--type", "x"],
            Naming {
                r#type: s("x"),
                ..d()
            },
        ),
    ]);
    check_errors::<Naming>(vec![
        (&["--dry_run"], ErrorKind::UnknownArgument, "--dry_run"),
        (
            &["--max_depth", "2"],
            ErrorKind::UnknownArgument,
            "--max_depth",
        ),
        (&["--keep-me"], ErrorKind::UnknownArgument, "--keep-me"),
        (&["--source", "x"], ErrorKind::UnknownArgument, "--source"),
    ]);
}

#[test]
fn the_argument_name_is_the_value_name_in_help() {
    let help = help_of::<Naming>();
    for line in &[
        "--max-depth <max_depth>",
        "--LOG_LEVEL <LOG_LEVEL>",
        "--outputFile <outputFile>",
        "--InputFile <InputFile>",
        "--out-dir <out-dir>",
        "--src-dir <source>",
        "--type <type>",
    ] {
        assert!(help.contains(line), "help lacks {:?}:\n{}", line, help);
    }
}

#[derive(Argvane, Debug, PartialEq)]
#[allow(non_snake_case)]
struct UnicodeNames {
    #[argvane(rename_all = "screaming_snake", long)]
    straße: bool,
    #[argvane(rename_all = "pascal", long)]
    été_chaud: bool,
    #[argvane(rename_all = "camel", long)]
    is_2nd: bool,
    #[argvane(rename_all = "kebab", long)]
    ΣΟΦΟΣ: bool,
    #[argvane(rename_all = "snake", long)]
    UTF8Decoder: bool,
}

#[test]
fn names_are_cased_by_unicode_rules() {
    let none = || UnicodeNames {
        straße: false,
        été_chaud: false,
        is_2nd: false,
        ΣΟΦΟΣ: false,
        UTF8Decoder: false,
    };
    check_values(vec![
        (
            &["--STRASSE"][..],
            UnicodeNames {
                straße: true,
                ..none()
            },
        ),
        (
            &["--ÉtéChaud"],
            UnicodeNames {
                été_chaud: true,
                ..none()
            },
        ),
        (
            &["--is2nd"],
            UnicodeNames {
                is_2nd: true,
                ..none()
            },
        ),
        // A small sigma, then a final sigma at the end.
        (
            &["--\u{3c3}\u{3bf}\u{3c6}\u{3bf}\u{3c2}"],
            UnicodeNames {
                ΣΟΦΟΣ: true,
                ..none()
            },
        ),
        (
            &["--utf8_decoder"],
            UnicodeNames {
                UTF8Decoder: true,
                ..none()
            },
        ),
    ]);
    check_errors::<UnicodeNames>(vec![(&["--σοφοσ"], ErrorKind::UnknownArgument, "--σοφοσ")]);
}

mod helpers {
    pub fn parse_hex(s: &str) -> Result<u32, std::num::ParseIntError> {
        u32::from_str_radix(s, 16)
    }
}

fn os_len(s: &OsStr) -> usize {
    s.len()
}

/// Types written as qualified paths are classified by their last segment,
/// and parser functions may be paths of several segments.
#[derive(Argvane, Debug, PartialEq)]
struct Paths {
    #[argvane(long)]
    opt: std::option::Option<u8>,
    #[argvane(long)]
    many: std::vec::Vec<u8>,
    #[argvane(long)]
    flag: std::primitive::bool,
    #[argvane(long)]
    maybe: ::std::option::Option<std::option::Option<u8>>,
    #[argvane(long, parse(try_from_str = "helpers::parse_hex"))]
    hex: Option<u32>,
    #[argvane(long, parse(from_str = "std::string::String::from"))]
    text: Option<String>,
    #[argvane(long, parse(from_os_str = "os_len"))]
    len: Option<usize>,
}

#[test]
fn qualified_type_paths_and_function_paths() {
    let d = || Paths {
        opt: None,
        many: vec![],
        flag: false,
        maybe: None,
        hex: None,
        text: None,
        len: None,
    };
    check_values(vec![
        (&[][..], d()),
        (
            &["--opt", "1", "--many", "2", "--many", "3", "--flag"],
            Paths {
                opt: Some(1),
                many: vec![2, 3],
                flag: true,
                ..d()
            },
        ),
        (
            &["--maybe"],
            Paths {
                maybe: Some(None),
                ..d()
            },
        ),
        (
            &["--maybe", "4"],
            Paths {
                maybe: Some(Some(4)),
                ..d()
            },
        ),
        (
            &["--hex", "ff"],
            Paths {
                hex: Some(255),
                ..d()
            },
        ),
        (
            &["--text", "t"],
            Paths {
                text: Some("t".into()),
                ..d()
            },
        ),
        (
            &["--len", "four"],
            Paths {
                len: Some(4),
                ..d()
            },
        ),
    ]);
    check_errors::<Paths>(vec![
        (
            &["--hex", "fg"],
            ErrorKind::ValueValidation,
            "invalid digit found in string",
        ),
        (
            &["--flag", "--flag"],
            ErrorKind::UnexpectedMultipleUsage,
            "--flag",
        ),
    ]);
}

#[derive(Argvane)]
#[argvane(rename_all = "screaming_snake")]
struct ShoutedApp {}

#[derive(Argvane)]
#[argvane(rename_all = "kebab", name = "my_tool")]
struct RenamedApp {}

#[derive(Argvane)]
#[argvane(name = "my_tool", rename_all = "pascal")]
struct RecasedApp {}

#[derive(Argvane)]
struct PackageApp {}

#[test]
fn the_application_name_is_the_package_name_under_the_container_casing() {
    assert_eq!(PackageApp::clap().get_name(), "argvane");
    assert_eq!(ShoutedApp::clap().get_name(), "ARGVANE");
    assert_eq!(RenamedApp::clap().get_name(), "my-tool");
    assert_eq!(RecasedApp::clap().get_name(), "MyTool");
}

// ---------------------------------------------------------------- builder calls

#[derive(Argvane, Debug, PartialEq)]
struct Builders {
    #[argvane(long, raw(use_delimiter = "true"))]
    tags: Vec<String>,
    #[argvane(long)]
    plain: Vec<String>,
    #[argvane(long, raw(possible_values = r#"&["fast", "slow"]"#))]
    mode: Option<String>,
    #[argvane(long, number_of_values = 2)]
    pair: Vec<u32>,
    #[argvane(long, raw(requires = r#""mode""#, conflicts_with = r#""pair""#))]
    turbo: bool,
    #[argvane(long, raw(default_value_if = r#""mode", Some("fast"), "9""#))]
    level: Option<u32>,
}

impl Default for Builders {
    fn default() -> Self {
        Builders {
            tags: vec![],
            plain: vec![],
            mode: None,
            pair: vec![],
            turbo: false,
            level: None,
        }
    }
}

#[test]
fn raw_and_non_string_items_become_builder_calls() {
    let d = Builders::default;
    let strings = |v: &[&str]| v.iter().map(|s| s.to_string()).collect::<Vec<_>>();
    check_values(vec![
        (
            &["--tags", "a,b,c"][..],
            Builders {
                tags: strings(&["a", "b", "c"]),
                ..d()
            },
        ),
        (
            &["--plain", "a,b"],
            Builders {
                plain: strings(&["a,b"]),
                ..d()
            },
        ),
        (
            &["--mode", "slow"],
            Builders {
                mode: Some("slow".into()),
                ..d()
            },
        ),
        (
            &["--mode", "fast"],
            Builders {
                mode: Some("fast".into()),
                level: Some(9),
                ..d()
            },
        ),
        (
            &["--mode", "fast", "--level", "2"],
            Builders {
                mode: Some("fast".into()),
                level: Some(2),
                ..d()
            },
        ),
        (
            &["--pair", "1", "2"],
            Builders {
                pair: vec![1, 2],
                ..d()
            },
        ),
        (
            &["--turbo", "--mode", "slow"],
            Builders {
                turbo: true,
                mode: Some("slow".into()),
                ..d()
            },
        ),
    ]);
    check_errors::<Builders>(vec![
        (&["--mode", "medium"], ErrorKind::InvalidValue, "medium"),
        (
            &["--pair", "1"],
            ErrorKind::WrongNumberOfValues,
            "--pair <pair> <pair>",
        ),
        (
            &["--turbo"],
            ErrorKind::MissingRequiredArgument,
            "--mode <mode>",
        ),
        (
            &["--turbo", "--mode", "fast", "--pair", "1", "2"],
            ErrorKind::ArgumentConflict,
            "--turbo",
        ),
    ]);
}

// ---------------------------------------------------------------- flatten

#[derive(Argvane, Debug, PartialEq)]
struct Common {
    #[argvane(short = "v", long)]
    verbose: bool,
    // The flattened struct keeps its own (verbatim) casing.
    #[argvane(long)]
    dry_run: bool,
    #[argvane(long, default_value = "1")]
    jobs: u32,
}

#[derive(Argvane, Debug, PartialEq)]
#[argvane(rename_all = "kebab")]
struct WithCommon {
    #[argvane(long)]
    out_file: Option<String>,
    #[argvane(flatten)]
    common: Common,
    input: Vec<String>,
}

#[test]
fn a_flattened_struct_adds_its_arguments_to_the_parent() {
    let d = || WithCommon {
        out_file: None,
        common: Common {
            verbose: false,
            dry_run: false,
            jobs: 1,
        },
        input: vec![],
    };
    check_values(vec![
        (&[][..], d()),
        (
            &["-v", "--jobs", "4"],
            WithCommon {
                common: Common {
                    verbose: true,
                    dry_run: false,
                    jobs: 4,
                },
                ..d()
            },
        ),
        (
            &["--dry_run", "--out-file", "o", "i"],
            WithCommon {
                out_file: Some("o".into()),
                common: Common {
                    verbose: false,
                    dry_run: true,
                    jobs: 1,
                },
                input: vec!["i".into()],
            },
        ),
    ]);
    check_errors::<WithCommon>(vec![
        (&["--dry-run"], ErrorKind::UnknownArgument, "--dry-run"),
        (
            &["--jobs", "many"],
            ErrorKind::ValueValidation,
            "invalid digit found in string",
        ),
    ]);
}

// ---------------------------------------------------------------- generics

#[derive(Argvane, Debug, PartialEq)]
struct Generic<T>
where
    T: FromStr + 'static,
    T::Err: Display + Debug,
{
    #[argvane(long)]
    x: T,
}

#[test]
fn a_generic_struct_parses_with_the_from_str_of_its_argument() {
    check_values(vec![(&["--x", "5"][..], Generic { x: 5u32 })]);
    check_values(vec![(
        &["--x", "five"][..],
        Generic {
            x: String::from("five"),
        },
    )]);
    check_errors::<Generic<u32>>(vec![
        (
            &["--x", "five"],
            ErrorKind::ValueValidation,
            "invalid digit found in string",
        ),
        (&[][..], ErrorKind::MissingRequiredArgument, "--x <x>"),
    ]);
    check_errors::<Generic<f64>>(vec![(
        &["--x", "1.5.2"],
        ErrorKind::ValueValidation,
        "invalid float literal",
    )]);
}

#[derive(Argvane, Debug, PartialEq)]
struct WithDefault<T: FromStr + 'static = u32>
where
    T::Err: Display + Debug,
{
    #[argvane(long)]
    x: T,
}

#[derive(Argvane, Debug, PartialEq)]
struct ConstGeneric<const N: usize> {
    #[argvane(long, default_value = "1")]
    x: u32,
}

#[test]
fn defaults_and_const_parameters_of_generic_structs() {
    check_values(vec![(&["--x", "3"][..], WithDefault::<u32> { x: 3 })]);
    check_values(vec![(&["--x=-3"][..], WithDefault::<i8> { x: -3 })]);
    check_values(vec![
        (&[][..], ConstGeneric::<4> { x: 1 }),
        (&["--x", "2"], ConstGeneric::<4> { x: 2 }),
    ]);
}

// ---------------------------------------------------------------- empty

#[derive(Argvane, Debug, PartialEq)]
struct Empty {}

#[test]
fn a_struct_without_fields_accepts_only_the_empty_command_line() {
    check_values(vec![(&[][..], Empty {})]);
    check_errors::<Empty>(vec![(&["x"], ErrorKind::UnknownArgument, "'x'")]);
}
