//! How the arguments of a derived struct are registered, seen in what clap
//! accepts: the order of the statements of `augment_clap`, the user's
//! builder calls after the derive's own, and the type that a validator
//! checks.

use argvane::clap::ErrorKind;
use argvane::Argvane;
use std::ffi::{OsStr, OsString};

mod common;
use common::{check_errors, check_values};

// ---------------------------------------------------------------- order

#[derive(Argvane, Debug, PartialEq)]
struct Middle {
    second: String,
}

#[derive(Argvane, Debug, PartialEq)]
struct Ordered {
    first: String,
    #[argvane(flatten)]
    middle: Middle,
    third: String,
}

#[test]
fn a_flattened_struct_registers_its_arguments_where_it_is_declared() {
    // Positionals take their places in the order of registration.
    check_values(vec![(
        &["a", "b", "c"][..],
        Ordered {
            first: "a".into(),
            middle: Middle { second: "b".into() },
            third: "c".into(),
        },
    )]);
}

// ---------------------------------------------------------------- user calls

#[derive(Argvane, Debug, PartialEq)]
struct Repeated {
    // The derive says `.multiple(false)`; the user's call comes after it.
    #[argvane(long, multiple = true)]
    name: String,
    #[argvane(long)]
    once: Option<String>,
}

#[test]
fn the_users_calls_come_after_the_derives_own() {
    check_values(vec![(
        &["--name", "a", "--name", "b"][..],
        Repeated {
            name: "a".into(),
            once: None,
        },
    )]);
    check_errors::<Repeated>(vec![(
        &["--name", "a", "--once", "x", "--once", "y"][..],
        ErrorKind::UnexpectedMultipleUsage,
        "--once",
    )]);
}

// ---------------------------------------------------------------- validators

fn level_of(s: &OsStr) -> Result<Option<Option<u8>>, OsString> {
    match s.to_str() {
        Some("none") => Ok(None),
        Some("bare") => Ok(Some(None)),
        Some(n) => n
            .parse()
            .map(|n| Some(Some(n)))
            .map_err(|_| OsString::from("no level")),
        None => Err(OsString::from("no level")),
    }
}

fn even(s: &str) -> Result<u32, String> {
    match s.parse::<u32>() {
        Ok(n) if n % 2 == 0 => Ok(n),
        _ => Err(format!("{} is not even", s)),
    }
}

#[derive(Argvane, Debug, PartialEq)]
struct Checked {
    // With a parse item an `Option<Option<T>>` is a plain required value,
    // and the function's result is the whole type.
    #[argvane(long, parse(try_from_os_str = "level_of"))]
    level: Option<Option<u8>>,
    // A `Vec` checks each value with the given function.
    #[argvane(long, parse(try_from_str = "even"))]
    evens: Vec<u32>,
}

#[test]
fn a_validator_checks_the_values_with_the_fields_function() {
    check_values(vec![
        (
            &["--level", "none"][..],
            Checked {
                level: None,
                evens: vec![],
            },
        ),
        (
            &["--level", "bare", "--evens", "2", "4"],
            Checked {
                level: Some(None),
                evens: vec![2, 4],
            },
        ),
        (
            &["--level", "7"],
            Checked {
                level: Some(Some(7)),
                evens: vec![],
            },
        ),
    ]);
    check_errors::<Checked>(vec![
        (&[][..], ErrorKind::MissingRequiredArgument, "--level"),
        (&["--level", "x"], ErrorKind::ValueValidation, "no level"),
        (
            &["--level", "1", "--evens", "2", "3"],
            ErrorKind::ValueValidation,
            "3 is not even",
        ),
    ]);
}
