//! Derived enums as subcommands: unit, named-field and one-field tuple
//! variants, nesting, optional and flattened subcommands, subcommand names
//! and help, parsed by clap 2 from argument vectors.

use argvane::clap::ErrorKind;
use argvane::Argvane;
use std::fmt::{Debug, Display};
use std::str::FromStr;

const AUTHORS: &str = "Ann Example <ann@example.com>, Bob Example <bob@example.com>";
const DESCRIPTION: &str =
    "Runtime of argvane: the Argvane trait, clap 2, and the derive that implements the trait";

mod common;
use common::{check_errors, check_values, parse};

/// Words that are no subcommand of `T`: clap refuses them as an unknown
/// argument or an unknown subcommand (with or without a suggestion of a near
/// name), depending on the other arguments of the application.
fn check_not_subcommands<T: Argvane + Debug>(cases: Vec<(&[&str], &str)>) {
    let refusals = [
        ErrorKind::UnknownArgument,
        ErrorKind::UnrecognizedSubcommand,
        ErrorKind::InvalidSubcommand,
    ];
    for (args, word) in cases {
        match parse::<T>(args) {
            Ok(value) => panic!("command line {:?} was accepted: {:?}", args, value),
            Err(e) => {
                assert!(
                    refusals.contains(&e.kind),
                    "command line {:?}: {:?} {}",
                    args,
                    e.kind,
                    e.message
                );
                assert!(
                    e.message.contains(&format!("'{}'", word)),
                    "{:?}: {}",
                    args,
                    e.message
                );
            }
        }
    }
}

/// The description next to the subcommand `name` in the list of a help text.
fn listed_about<'h>(help: &'h str, name: &str) -> &'h str {
    let lines: Vec<&str> = help
        .lines()
        .map(str::trim)
        .filter(|l| l.split_whitespace().next() == Some(name))
        .collect();
    assert_eq!(lines.len(), 1, "lines for {:?} in:\n{}", name, help);
    lines[0][name.len()..].trim()
}

// ---------------------------------------------------------------- the tool

/// Keep track of changes
#[derive(Argvane, Debug, PartialEq)]
struct Tool {
    #[argvane(short = "v", parse(from_occurrences))]
    verbose: u8,
    /// The command to run
    #[argvane(subcommand)]
    cmd: Cmd,
}

#[derive(Argvane, Debug, PartialEq)]
#[argvane(rename_all = "kebab")]
enum Cmd {
    /// Add all changed files
    AddAll {
        #[argvane(long)]
        dry_run: bool,
        paths: Vec<String>,
    },
    /// Show the state.
    ///
    /// Prints every changed file.
    Status,
    /// Manage remotes
    Remote(Remote),
    Init(InitArgs),
    /// Remove a file
    #[argvane(name = "rm")]
    Remove {
        #[argvane(short, long)]
        force: bool,
        path: String,
    },
    /// List everything
    #[argvane(rename_all = "snake")]
    ListAll {
        #[argvane(long)]
        show_hidden: bool,
    },
    #[argvane(about = "")]
    Gc,
    /// Read and write settings
    Config {
        #[argvane(flatten)]
        scope: Scope,
        #[argvane(subcommand)]
        action: ConfigAction,
    },
}

#[derive(Argvane, Debug, PartialEq)]
#[argvane(rename_all = "kebab")]
enum Remote {
    /// Add a remote
    Add { name: String, url: String },
    /// Rename a remote
    Rename(RenameArgs),
    /// List the remotes
    List,
}

#[derive(Argvane, Debug, PartialEq)]
struct RenameArgs {
    old: String,
    new: String,
}

#[derive(Argvane, Debug, PartialEq)]
struct InitArgs {
    #[argvane(long)]
    bare: bool,
    dir: Option<String>,
}

#[derive(Argvane, Debug, PartialEq)]
struct Scope {
    #[argvane(long)]
    global: bool,
}

#[derive(Argvane, Debug, PartialEq)]
#[argvane(rename_all = "kebab")]
enum ConfigAction {
    Get { key: String },
    Set { key: String, value: String },
}

#[test]
fn nested_subcommands_build_their_variants() {
    let tool = |verbose: u8, cmd: Cmd| Tool { verbose, cmd };
    let s = |v: &str| v.to_string();
    check_values(vec![
        (&["status"][..], tool(0, Cmd::Status)),
        (&["-vv", "status"], tool(2, Cmd::Status)),
        (
            &["add-all"],
            tool(
                0,
                Cmd::AddAll {
                    dry_run: false,
                    paths: vec![],
                },
            ),
        ),
        (
            &["-v", "add-all", "--dry-run", "a", "b"],
            tool(
                1,
                Cmd::AddAll {
                    dry_run: true,
                    paths: vec![s("a"), s("b")],
                },
            ),
        ),
        (
            &["remote", "add", "origin", "https://example.com/r"],
            tool(
                0,
                Cmd::Remote(Remote::Add {
                    name: s("origin"),
                    url: s("https://example.com/r"),
                }),
            ),
        ),
        (&["remote", "list"], tool(0, Cmd::Remote(Remote::List))),
        (
            &["remote", "rename", "a", "b"],
            tool(
                0,
                Cmd::Remote(Remote::Rename(RenameArgs {
                    old: s("a"),
                    new: s("b"),
                })),
            ),
        ),
        (
            &["init"],
            tool(
                0,
                Cmd::Init(InitArgs {
                    bare: false,
                    dir: None,
                }),
            ),
        ),
        (
            &["init", "--bare", "d"],
            tool(
                0,
                Cmd::Init(InitArgs {
                    bare: true,
                    dir: Some(s("d")),
                }),
            ),
        ),
        (&["gc"], tool(0, Cmd::Gc)),
        (
            &["rm", "-f", "x"],
            tool(
                0,
                Cmd::Remove {
                    force: true,
                    path: s("x"),
                },
            ),
        ),
        (
            &["rm", "--force", "x"],
            tool(
                0,
                Cmd::Remove {
                    force: true,
                    path: s("x"),
                },
            ),
        ),
        (
            &["list_all", "--show_hidden"],
            tool(0, Cmd::ListAll { show_hidden: true }),
        ),
        (
            &["config", "get", "k"],
            tool(
                0,
                Cmd::Config {
                    scope: Scope { global: false },
                    action: ConfigAction::Get { key: s("k") },
                },
            ),
        ),
        (
            &["config", "--global", "set", "k", "v"],
            tool(
                0,
                Cmd::Config {
                    scope: Scope { global: true },
                    action: ConfigAction::Set {
                        key: s("k"),
                        value: s("v"),
                    },
                },
            ),
        ),
    ]);
}

#[test]
fn subcommand_names_follow_the_casing_and_name_items() {
    check_not_subcommands::<Tool>(vec![
        (&["AddAll"], "AddAll"),
        (&["add_all"], "add_all"),
        (&["Status"], "Status"),
        (&["remove", "x"], "remove"),
        (&["list-all"], "list-all"),
        (&["remote", "Add", "a", "b"], "Add"),
    ]);
    check_errors::<Tool>(vec![
        // The fields of a variant take the enum's casing, or the variant's own.
        (
            &["add-all", "--dry_run"],
            ErrorKind::UnknownArgument,
            "--dry_run",
        ),
        (
            &["list_all", "--show-hidden"],
            ErrorKind::UnknownArgument,
            "--show-hidden",
        ),
        (&["rm"], ErrorKind::MissingRequiredArgument, "<path>"),
    ]);
}

#[test]
fn a_missing_required_subcommand_shows_the_help() {
    // The required subcommand is set up with SubcommandRequiredElseHelp: clap 2
    // then answers a command line without a subcommand with the help text.
    let short_help = parse::<Tool>(&["-h"]).unwrap_err();
    assert_eq!(short_help.kind, ErrorKind::HelpDisplayed);
    for args in &[&[][..], &["-v"][..]] {
        let e = parse::<Tool>(args).unwrap_err();
        assert_eq!(e.kind, ErrorKind::MissingArgumentOrSubcommand, "{:?}", args);
        assert_eq!(e.message, short_help.message, "{:?}", args);
        assert!(
            e.message
                .contains("\nUSAGE:\n    prog [FLAGS] <SUBCOMMAND>\n"),
            "{}",
            e.message
        );
        assert!(e.message.contains("\nSUBCOMMANDS:\n"), "{}", e.message);
    }
    // The same holds one level down: a variant that holds an enum, a
    // variant with a subcommand field.
    for (args, usage) in &[
        (&["remote"][..], "prog remote <SUBCOMMAND>"),
        (&["config", "--global"], "prog config [FLAGS] <SUBCOMMAND>"),
    ] {
        let e = parse::<Tool>(args).unwrap_err();
        assert_eq!(e.kind, ErrorKind::MissingArgumentOrSubcommand, "{:?}", args);
        assert!(e.message.contains(usage), "{}", e.message);
    }
}

#[test]
fn variant_doc_comments_are_the_subcommands_help() {
    let e = parse::<Tool>(&["--help"]).unwrap_err();
    assert_eq!(e.kind, ErrorKind::HelpDisplayed);
    let help = e.message;
    let expected = [
        ("add-all", "Add all changed files"),
        // The summary of a split doc comment, without its full stop.
        ("status", "Show the state"),
        ("remote", "Manage remotes"),
        // Without a doc comment a subcommand has the package description.
        ("init", DESCRIPTION),
        ("rm", "Remove a file"),
        ("list_all", "List everything"),
        ("config", "Read and write settings"),
        // about = "" removes the package description.
        ("gc", ""),
    ];
    for (name, about) in &expected {
        assert_eq!(listed_about(&help, name), *about, "{}", help);
    }
    let e = parse::<Tool>(&["remote", "--help"]).unwrap_err();
    assert_eq!(
        listed_about(&e.message, "add"),
        "Add a remote",
        "{}",
        e.message
    );
    assert_eq!(
        listed_about(&e.message, "rename"),
        "Rename a remote",
        "{}",
        e.message
    );
    assert_eq!(
        listed_about(&e.message, "list"),
        "List the remotes",
        "{}",
        e.message
    );
}

#[test]
fn every_subcommand_carries_the_package_version_and_authors() {
    let e = parse::<Tool>(&["status", "--help"]).unwrap_err();
    assert_eq!(e.kind, ErrorKind::HelpDisplayed);
    let header = &e.message[..e.message.find("\nUSAGE:").unwrap()];
    assert_eq!(
        header,
        format!(
            "prog-status 0.1.0\n{}\nShow the state.\n\nPrints every changed file.\n",
            AUTHORS
        )
    );

    let e = parse::<Tool>(&["remote", "add", "--help"]).unwrap_err();
    let header = &e.message[..e.message.find("\nUSAGE:").unwrap()];
    assert_eq!(
        header,
        format!("prog-remote-add 0.1.0\n{}\nAdd a remote\n", AUTHORS)
    );
}

// ---------------------------------------------------------------- optional and flattened

#[derive(Argvane, Debug, PartialEq)]
enum Simple {
    Start {
        #[argvane(long)]
        port: Option<u16>,
    },
    Stop,
}

#[derive(Argvane, Debug, PartialEq)]
struct MaybeTool {
    #[argvane(subcommand)]
    cmd: Option<Simple>,
    #[argvane(long)]
    quiet: bool,
}

#[test]
fn an_optional_subcommand_may_be_left_out() {
    let m = |quiet: bool, cmd: Option<Simple>| MaybeTool { quiet, cmd };
    check_values(vec![
        (&[][..], m(false, None)),
        (&["--quiet"], m(true, None)),
        (&["Stop"], m(false, Some(Simple::Stop))),
        (
            &["--quiet", "Start", "--port", "8"],
            m(true, Some(Simple::Start { port: Some(8) })),
        ),
    ]);
    check_not_subcommands::<MaybeTool>(vec![(&["start"], "start")]);
    check_errors::<MaybeTool>(vec![(
        &["Start", "--port", "x"],
        ErrorKind::ValueValidation,
        "invalid digit found in string",
    )]);
}

#[derive(Argvane, Debug, PartialEq)]
struct FlatTool {
    #[argvane(long)]
    debug: bool,
    #[argvane(flatten)]
    cmd: Simple,
}

#[test]
fn a_flattened_enum_is_a_required_subcommand() {
    check_values(vec![
        (
            &["Stop"][..],
            FlatTool {
                debug: false,
                cmd: Simple::Stop,
            },
        ),
        (
            &["--debug", "Start"],
            FlatTool {
                debug: true,
                cmd: Simple::Start { port: None },
            },
        ),
    ]);
    check_errors::<FlatTool>(vec![
        (&[][..], ErrorKind::MissingArgumentOrSubcommand, "USAGE:"),
        (
            &["--debug"],
            ErrorKind::MissingArgumentOrSubcommand,
            "USAGE:",
        ),
    ]);
}

#[test]
fn an_enum_is_an_application_of_its_own() {
    check_values(vec![
        (
            &["Start", "--port", "1"][..],
            Simple::Start { port: Some(1) },
        ),
        (&["Stop"], Simple::Stop),
    ]);
    check_errors::<Simple>(vec![(
        &[][..],
        ErrorKind::MissingArgumentOrSubcommand,
        "SUBCOMMANDS:",
    )]);
    assert_eq!(Simple::clap().get_name(), "argvane");
}

// ---------------------------------------------------------------- corner cases

#[derive(Argvane, Debug, PartialEq)]
#[argvane(rename_all = "kebab-case")]
#[allow(non_camel_case_types)]
enum Casing {
    XMLParser,
    IOError,
    UTF8Decoder,
    ABCdef,
    Foo2Bar,
    ÉtéChaud,
    ΣΟΦΟΣ,
    #[argvane(rename_all = "SCREAMING_SNAKE_CASE")]
    is_2nd,
    #[argvane(rename_all = "camel")]
    UpperCamel,
    r#struct,
    Plain {
        #[argvane(long)]
        r#loop: bool,
    },
}

#[test]
fn subcommand_names_are_cased_by_unicode_rules() {
    check_values(vec![
        (&["xml-parser"][..], Casing::XMLParser),
        (&["io-error"], Casing::IOError),
        (&["utf8-decoder"], Casing::UTF8Decoder),
        (&["ab-cdef"], Casing::ABCdef),
        (&["foo2-bar"], Casing::Foo2Bar),
        (&["été-chaud"], Casing::ÉtéChaud),
        // A small sigma, then a final sigma at the end.
        (&["\u{3c3}\u{3bf}\u{3c6}\u{3bf}\u{3c2}"], Casing::ΣΟΦΟΣ),
        (&["IS_2ND"], Casing::is_2nd),
        (&["upperCamel"], Casing::UpperCamel),
        // Raw identifiers give their names without the r# prefix.
        (&["struct"], Casing::r#struct),
        (&["plain", "--loop"], Casing::Plain { r#loop: true }),
    ]);
}

#[derive(Argvane, Debug, PartialEq)]
#[argvane(rename_all = "screaming_snake")]
enum Speed {
    Fast = 1,
    VerySlow = 10,
}

#[derive(Argvane, Debug, PartialEq)]
enum Twice {
    #[argvane(name = "go")]
    First,
    #[argvane(name = "go")]
    Second,
}

#[derive(Argvane, Debug)]
enum Never {}

#[test]
fn discriminants_duplicates_and_empty_enums() {
    check_values(vec![
        (&["FAST"][..], Speed::Fast),
        (&["VERY_SLOW"], Speed::VerySlow),
    ]);
    // The enum's casing also re-cases the application name.
    assert_eq!(Speed::clap().get_name(), "ARGVANE");
    // Two variants under one name: the first one declared is built.
    check_values(vec![(&["go"][..], Twice::First)]);
    check_errors::<Never>(vec![(
        &[][..],
        ErrorKind::MissingArgumentOrSubcommand,
        "USAGE:",
    )]);
}

// ---------------------------------------------------------------- generics

#[derive(Argvane, Debug, PartialEq)]
enum Setting<T>
where
    T: FromStr + 'static,
    T::Err: Display + Debug,
{
    Set { value: T },
    Clear,
}

#[derive(Argvane, Debug, PartialEq)]
struct Settings {
    #[argvane(subcommand)]
    setting: Setting<u8>,
}

#[test]
fn a_generic_enum_parses_with_its_argument_type() {
    check_values(vec![
        (&["Set", "7"][..], Setting::Set { value: 7u8 }),
        (&["Clear"], Setting::Clear),
    ]);
    check_values(vec![(
        &["Set", "seven"][..],
        Setting::Set {
            value: String::from("seven"),
        },
    )]);
    check_errors::<Setting<u8>>(vec![(
        &["Set", "seven"],
        ErrorKind::ValueValidation,
        "invalid digit found in string",
    )]);
    check_values(vec![(
        &["Set", "9"][..],
        Settings {
            setting: Setting::Set { value: 9 },
        },
    )]);
}
