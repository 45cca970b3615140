//! Values that are not valid UTF-8. An argument read as text refuses them
//! with a clap error, in every shape, positional or not, whatever its text
//! parser; the program never panics and `from_clap` never sees them. The os
//! string parsers take them as they are.

#![cfg(unix)]

use argvane::clap::ErrorKind;
use argvane::Argvane;
use std::ffi::{OsStr, OsString};
use std::fmt::Debug;
use std::os::unix::ffi::{OsStrExt, OsStringExt};
use std::path::PathBuf;

mod common;
use common::parse_os;

/// `café` in Latin-1: not UTF-8.
fn latin1() -> OsString {
    OsString::from_vec(b"caf\xe9".to_vec())
}

fn os(args: &[&str]) -> Vec<OsString> {
    args.iter().map(OsString::from).collect()
}

/// Each command line has the value `latin1()` appended; clap must refuse it
/// as a value of the named argument.
fn check_refused<T: Argvane + Debug>(cases: &[(&[&str], &str)]) {
    for (args, arg) in cases {
        let mut argv = os(args);
        argv.push(latin1());
        match parse_os::<T>(argv) {
            Ok(value) => panic!("{:?} + latin1 was accepted: {:?}", args, value),
            Err(e) => {
                assert_eq!(e.kind, ErrorKind::ValueValidation, "{:?}: {}", args, e.message);
                assert_eq!(
                    e.message,
                    format!("error: Invalid value for '{}': invalid UTF-8 was detected", arg),
                    "{:?}",
                    args
                );
            }
        }
    }
}

fn check_text(s: &str) -> Result<String, String> {
    Ok(s.to_string())
}

#[allow(dead_code)]
#[derive(Argvane, Debug)]
struct Positional {
    plain: String,
    maybe: Option<String>,
    rest: Vec<String>,
}

#[allow(dead_code)]
#[derive(Argvane, Debug)]
struct Named {
    #[argvane(long)]
    plain: Option<String>,
    #[argvane(long, default_value = "x")]
    defaulted: String,
    #[argvane(long)]
    level: Option<Option<String>>,
    #[argvane(long)]
    many: Vec<String>,
    #[argvane(long, parse(from_str))]
    from_str: Option<String>,
    #[argvane(long, parse(from_str))]
    from_strs: Vec<String>,
    #[argvane(long, parse(try_from_str = "check_text"))]
    try_from_str: String,
    #[argvane(long, parse(try_from_str = "check_text"))]
    try_from_strs: Vec<String>,
    #[argvane(long)]
    number: Option<u32>,
}

#[allow(dead_code)]
#[derive(Argvane, Debug)]
enum Command {
    Run {
        #[argvane(parse(from_str))]
        target: String,
    },
}

#[test]
fn arguments_read_as_text_refuse_values_that_are_not_utf8() {
    check_refused::<Positional>(&[
        (&[], "<plain>"),
        (&["a"], "<maybe>"),
        (&["a", "b"], "<rest>..."),
        (&["a", "b", "c"], "<rest>..."),
    ]);
    let t = &["--try_from_str", "ok"];
    check_refused::<Named>(&[
        (&[t[0], t[1], "--plain"], "--plain <plain>"),
        (&[t[0], t[1], "--defaulted"], "--defaulted <defaulted>"),
        (&[t[0], t[1], "--level"], "--level <level>"),
        (&[t[0], t[1], "--many", "a", "--many"], "--many <many>..."),
        (&[t[0], t[1], "--from_str"], "--from_str <from_str>"),
        (&[t[0], t[1], "--from_strs"], "--from_strs <from_strs>..."),
        (&["--try_from_str"], "--try_from_str <try_from_str>"),
        (&[t[0], t[1], "--try_from_strs"], "--try_from_strs <try_from_strs>..."),
    ]);
    check_refused::<Command>(&[(&["Run"], "<target>")]);

    // A text parser that fails on the lossy copy reports its own error first.
    let mut argv = os(&["--try_from_str", "ok", "--number"]);
    argv.push(latin1());
    let e = parse_os::<Named>(argv).unwrap_err();
    assert_eq!(e.kind, ErrorKind::ValueValidation, "{}", e.message);
}

#[test]
fn values_that_are_utf8_are_still_read() {
    let named = parse_os::<Named>(os(&["--try_from_str", "caf\u{e9}", "--level", "--many", "\u{1f600}"]))
        .unwrap();
    assert_eq!(named.try_from_str, "caf\u{e9}");
    assert_eq!(named.level, Some(None));
    assert_eq!(named.many, vec!["\u{1f600}".to_string()]);
    assert_eq!(named.defaulted, "x");
}

fn nonempty(s: &OsStr) -> Result<OsString, OsString> {
    if s.is_empty() {
        Err("empty".into())
    } else {
        Ok(s.to_os_string())
    }
}

#[derive(Argvane, Debug, PartialEq)]
struct Os {
    #[argvane(parse(from_os_str))]
    path: PathBuf,
    #[argvane(long, parse(from_os_str))]
    out: Option<OsString>,
    #[argvane(long, parse(try_from_os_str = "nonempty"))]
    checked: Option<OsString>,
    #[argvane(long, parse(from_os_str))]
    many: Vec<PathBuf>,
    #[argvane(parse(try_from_os_str = "nonempty"))]
    rest: Vec<OsString>,
}

#[test]
fn os_string_parsers_take_values_that_are_not_utf8() {
    let args = vec![
        latin1(),
        latin1(),
        "--out".into(),
        latin1(),
        "--checked".into(),
        latin1(),
        "--many".into(),
        latin1(),
        "--many".into(),
        OsStr::from_bytes(b"\xff/\xfe").into(),
    ];
    assert_eq!(
        parse_os::<Os>(args).unwrap(),
        Os {
            path: latin1().into(),
            out: Some(latin1()),
            checked: Some(latin1()),
            many: vec![latin1().into(), OsStr::from_bytes(b"\xff/\xfe").into()],
            rest: vec![latin1()],
        }
    );
}

/// `get_matches` prints clap's error and exits with clap's status, 1: this
/// test runs itself again as a child process that parses a bad value.
#[test]
fn get_matches_exits_with_an_error_instead_of_panicking() {
    if std::env::var_os("ARGVANE_UTF8_CHILD").is_some() {
        let argv = vec![OsString::from("prog"), latin1()];
        let matches = Positional::clap().get_matches_from(argv);
        let _ = Positional::from_clap(&matches);
        std::process::exit(0);
    }
    let out = std::process::Command::new(std::env::current_exe().unwrap())
        .args(&["--exact", "get_matches_exits_with_an_error_instead_of_panicking", "--nocapture"])
        .env("ARGVANE_UTF8_CHILD", "1")
        .output()
        .unwrap();
    let stderr = String::from_utf8_lossy(&out.stderr);
    assert_eq!(out.status.code(), Some(1), "{}", stderr);
    assert!(
        stderr.contains("Invalid value for '<plain>': invalid UTF-8 was detected"),
        "{}",
        stderr
    );
    assert!(!stderr.contains("panicked"), "{}", stderr);
}
