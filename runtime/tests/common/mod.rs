//! Helpers of the end-to-end tests: parse a command line with a derived
//! application and check tables of cases.

#![allow(dead_code)]

use argvane::clap::{AppSettings, Error, ErrorKind};
use argvane::Argvane;
use std::ffi::OsString;
use std::fmt::Debug;

/// Parses `args` (the program name is added in front) with the derived
/// application of `T`, without colours, and builds the value.
pub fn parse<T: Argvane>(args: &[&str]) -> Result<T, Error> {
    parse_os(args.iter().map(OsString::from).collect())
}

pub fn parse_os<T: Argvane>(args: Vec<OsString>) -> Result<T, Error> {
    let argv = std::iter::once(OsString::from("prog")).chain(args);
    T::clap()
        .setting(AppSettings::ColorNever)
        .get_matches_from_safe(argv)
        .map(|m| T::from_clap(&m))
}

/// Runs every case of a table; each case is a command line and the value it
/// must give.
pub fn check_values<T: Argvane + Debug + PartialEq>(cases: Vec<(&[&str], T)>) {
    for (args, expected) in cases {
        match parse::<T>(args) {
            Ok(value) => assert_eq!(value, expected, "command line {:?}", args),
            Err(e) => panic!("command line {:?} failed: {}", args, e.message),
        }
    }
}

/// Runs every case of a table of command lines that clap must refuse with
/// the given kind and a message that holds the given text.
pub fn check_errors<T: Argvane + Debug>(cases: Vec<(&[&str], ErrorKind, &str)>) {
    for (args, kind, text) in cases {
        match parse::<T>(args) {
            Ok(value) => panic!("command line {:?} was accepted: {:?}", args, value),
            Err(e) => {
                assert_eq!(e.kind, kind, "command line {:?}: {}", args, e.message);
                assert!(
                    e.message.contains(text),
                    "command line {:?}: message {:?} lacks {:?}",
                    args,
                    e.message,
                    text
                );
            }
        }
    }
}
