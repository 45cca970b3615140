//! Help texts of derived applications: descriptions from doc comments (the
//! summary and the long form), and the name, version, authors and
//! description that come from the package, as clap 2 prints them.
//!
//! The package is `argvane` 0.1.0 with the authors "Ann Example
//! <ann@example.com>" and "Bob Example <bob@example.com>" (see Cargo.toml).

// The parsed values of these types are never read: only their help is.
#![allow(dead_code)]

use argvane::clap::{App, AppSettings, ErrorKind};
use argvane::Argvane;

const AUTHORS: &str = "Ann Example <ann@example.com>, Bob Example <bob@example.com>";
const DESCRIPTION: &str =
    "Runtime of argvane: the Argvane trait, clap 2, and the derive that implements the trait";

fn app<T: Argvane>() -> App<'static, 'static> {
    T::clap().setting(AppSettings::ColorNever)
}

/// The application's metadata, one field per line, through a help template
/// (clap prints "unknown ..." for a field that is not set).
fn metadata<T: Argvane>() -> String {
    let mut out = Vec::new();
    app::<T>()
        .template("{bin}\n{version}\n{author}\n{about}\n{long-about}")
        .write_help(&mut out)
        .unwrap();
    String::from_utf8(out).unwrap()
}

/// The help text that clap gives for `flag` (`-h` or `--help`).
fn help_for<T: Argvane>(flag: &str) -> String {
    let e = app::<T>()
        .get_matches_from_safe(vec!["prog", flag])
        .unwrap_err();
    assert_eq!(e.kind, ErrorKind::HelpDisplayed, "{}", e.message);
    e.message
}

/// The part of a default help text before the usage: name and version,
/// authors, description.
fn header(help: &str) -> &str {
    let end = help
        .find("\nUSAGE:")
        .unwrap_or_else(|| panic!("no usage in {:?}", help));
    &help[..end]
}

/// The one line of `help` that contains `needle`, without its indentation.
fn line_with<'h>(help: &'h str, needle: &str) -> &'h str {
    let lines: Vec<&str> = help.lines().filter(|l| l.contains(needle)).collect();
    assert_eq!(lines.len(), 1, "lines with {:?} in:\n{}", needle, help);
    lines[0].trim()
}

// ---------------------------------------------------------------- package data

#[derive(Argvane)]
struct Plain {}

#[test]
fn name_version_authors_and_description_come_from_the_package() {
    let expected = format!(
        "argvane\n0.1.0\n{}\n{}\nunknown about",
        AUTHORS, DESCRIPTION
    );
    assert_eq!(metadata::<Plain>(), expected);

    let mut version = Vec::new();
    Plain::clap().write_version(&mut version).unwrap();
    assert_eq!(String::from_utf8(version).unwrap(), "argvane 0.1.0");

    let help = help_for::<Plain>("--help");
    assert_eq!(
        header(&help),
        format!("argvane 0.1.0\n{}\n{}\n", AUTHORS, DESCRIPTION)
    );
}

/// Frobnicate the input.
#[derive(Argvane)]
struct OneLine {}

/// Frobnicate the input.
#[derive(Argvane)]
#[argvane(about = "")]
struct NoAbout {}

#[derive(Argvane)]
#[argvane(about = "", about = "Replaced")]
struct ReplacedAbout {}

#[derive(Argvane)]
#[argvane(version = "", author = "")]
struct NoVersionNoAuthor {}

#[derive(Argvane)]
#[argvane(version = "2.0-beta", author = "Cy Example")]
struct OwnVersionAndAuthor {}

/// Frobnicate the input.
///
/// Reads every input file
/// and frobnicates it.
#[derive(Argvane)]
struct Split {}

/// Frobnicate the input.
///
/// Reads every input file.
#[derive(Argvane)]
#[argvane(about = "")]
struct SplitNoAbout {}

/// Wait...
///
/// Then go on.
#[derive(Argvane)]
struct TrailingDots {}

/// Version 1.0.
///
/// More.
#[derive(Argvane)]
struct InnerDot {}

/// Short.
/// Longer.
#[derive(Argvane)]
struct TwoLines {}

/// A
/// B
///
/// C
#[derive(Argvane)]
struct BlankThird {}

///
/// A
/// B
#[derive(Argvane)]
struct BlankFirst {}

///
///
///
#[derive(Argvane)]
struct ThreeBlank {}

/**
 * Foo
 *
 * Bar
 */
#[derive(Argvane)]
struct StarredBlock {}

/// A
#[doc(hidden)]
/// B
#[derive(Argvane)]
struct HiddenBetween {}

#[doc = "Written"]
#[doc = r"as attributes \n"]
#[derive(Argvane)]
struct DocAttributes {}

/** Block comment */
#[derive(Argvane)]
struct Block {}

/// Say "hi" \ there
#[derive(Argvane)]
struct Quotes {}

/// Before
#[derive(Argvane)]
#[argvane(name = "app")]
/// after
struct AroundAttribute {}

/// What clap's help template prints for a description that is not set.
const UNSET: &str = "unknown about";

#[test]
fn about_and_long_about_come_from_doc_comments() {
    // (metadata of a type, the expected about, the expected long about)
    let cases: Vec<(String, &str, &str)> = vec![
        (metadata::<OneLine>(), "Frobnicate the input.", UNSET),
        (metadata::<TwoLines>(), "Short. Longer.", UNSET),
        (metadata::<BlankThird>(), "A B\n\nC", UNSET),
        (metadata::<BlankFirst>(), "\n\nA B", UNSET),
        (metadata::<ThreeBlank>(), "", "\n\n\n\n\n\n"),
        (metadata::<Block>(), "Block comment", UNSET),
        (metadata::<StarredBlock>(), "* Foo\n*\n* Bar", UNSET),
        (metadata::<HiddenBetween>(), "A B", UNSET),
        (metadata::<Quotes>(), "Say \"hi\" \\ there", UNSET),
        (
            metadata::<DocAttributes>(),
            "Written as attributes \\n",
            UNSET,
        ),
        (
            metadata::<Split>(),
            "Frobnicate the input",
            "Frobnicate the input.\n\nReads every input file and frobnicates it.",
        ),
        (metadata::<TrailingDots>(), "Wait", "Wait...\n\nThen go on."),
        (
            metadata::<InnerDot>(),
            "Version 1.0",
            "Version 1.0.\n\nMore.",
        ),
    ];
    for (got, about, long_about) in cases {
        let expected = format!("argvane\n0.1.0\n{}\n{}\n{}", AUTHORS, about, long_about);
        assert_eq!(got, expected);
    }
}

#[test]
fn items_replace_or_remove_the_package_data() {
    let cases: Vec<(String, String)> = vec![
        (
            metadata::<NoAbout>(),
            format!("argvane\n0.1.0\n{}\nunknown about\nunknown about", AUTHORS),
        ),
        (
            metadata::<ReplacedAbout>(),
            format!("argvane\n0.1.0\n{}\nReplaced\nunknown about", AUTHORS),
        ),
        (
            metadata::<SplitNoAbout>(),
            format!(
                "argvane\n0.1.0\n{}\nunknown about\n{}",
                AUTHORS, "Frobnicate the input.\n\nReads every input file."
            ),
        ),
        (
            metadata::<NoVersionNoAuthor>(),
            format!(
                "argvane\nunknown version\nunknown author\n{}\nunknown about",
                DESCRIPTION
            ),
        ),
        (
            metadata::<OwnVersionAndAuthor>(),
            format!(
                "argvane\n2.0-beta\nCy Example\n{}\nunknown about",
                DESCRIPTION
            ),
        ),
        (
            metadata::<AroundAttribute>(),
            format!("app\n0.1.0\n{}\nBefore after\nunknown about", AUTHORS),
        ),
    ];
    for (got, expected) in cases {
        assert_eq!(got, expected);
    }
}

#[test]
fn the_default_help_shows_the_description_clap_prefers() {
    // clap 2.34 prints the long description in the help header whenever
    // there is one, for -h and --help alike.
    for flag in &["-h", "--help"] {
        let help = help_for::<Split>(flag);
        assert_eq!(
            header(&help),
            format!(
                "argvane 0.1.0\n{}\nFrobnicate the input.\n\nReads every input file and frobnicates it.\n",
                AUTHORS
            ),
            "{}",
            flag
        );
        let help = help_for::<NoAbout>(flag);
        assert_eq!(
            header(&help),
            format!("argvane 0.1.0\n{}\n", AUTHORS),
            "{}",
            flag
        );
        let help = help_for::<NoVersionNoAuthor>(flag);
        assert_eq!(
            header(&help),
            format!("argvane \n{}\n", DESCRIPTION),
            "{}",
            flag
        );
    }
}

// ---------------------------------------------------------------- arguments

#[derive(Argvane)]
struct Args {
    /// Set the level.
    ///
    /// The level goes from 0 to 9;
    /// higher is slower.
    #[argvane(long)]
    level: Option<u8>,
    /// Print more.
    #[argvane(short)]
    verbose: bool,
    /// Only the first
    /// line.
    #[argvane(long)]
    dry_run: bool,
    /// Ignored doc.
    #[argvane(long, help = "The explicit help")]
    force: bool,
    /// The input file.
    input: String,
}

#[test]
fn short_help_shows_the_summary_of_each_argument() {
    let texts = [help_for::<Args>("-h"), {
        let mut out = Vec::new();
        app::<Args>().write_help(&mut out).unwrap();
        String::from_utf8(out).unwrap()
    }];
    for help in &texts {
        assert!(
            line_with(help, "--level <level>").ends_with("    Set the level"),
            "{}",
            help
        );
        assert!(!help.contains("The level goes"), "{}", help);
        assert!(
            line_with(help, "-v ").ends_with("    Print more."),
            "{}",
            help
        );
        assert!(
            line_with(help, "--dry_run").ends_with("    Only the first line."),
            "{}",
            help
        );
        assert!(
            line_with(help, "--force").ends_with("    The explicit help"),
            "{}",
            help
        );
        assert!(!help.contains("Ignored doc."), "{}", help);
        assert!(
            line_with(help, "<input>    ").ends_with("    The input file."),
            "{}",
            help
        );
    }
}

#[test]
fn long_help_shows_the_long_form_of_an_argument() {
    let texts = [help_for::<Args>("--help"), {
        let mut out = Vec::new();
        app::<Args>().write_long_help(&mut out).unwrap();
        String::from_utf8(out).unwrap()
    }];
    for help in &texts {
        // In the long form clap puts each text on the lines under its argument.
        let lines: Vec<&str> = help.lines().map(str::trim).collect();
        let at = lines
            .iter()
            .position(|l| *l == "--level <level>")
            .unwrap_or_else(|| panic!("{}", help));
        assert_eq!(
            lines[at + 1..at + 4],
            [
                "Set the level.",
                "",
                "The level goes from 0 to 9; higher is slower."
            ],
            "{}",
            help
        );
        let at = lines
            .iter()
            .position(|l| *l == "-v")
            .unwrap_or_else(|| panic!("{}", help));
        assert_eq!(lines[at + 1], "Print more.", "{}", help);
        let at = lines
            .iter()
            .position(|l| *l == "--force")
            .unwrap_or_else(|| panic!("{}", help));
        assert_eq!(lines[at + 1], "The explicit help", "{}", help);
    }
}

#[derive(Argvane)]
struct NoLongForm {
    /// Set the level.
    #[argvane(long)]
    level: Option<u8>,
}

#[test]
fn without_any_long_form_both_helps_are_the_same() {
    assert_eq!(
        help_for::<NoLongForm>("-h"),
        help_for::<NoLongForm>("--help")
    );
    let help = help_for::<NoLongForm>("--help");
    assert!(
        line_with(&help, "--level <level>").ends_with("    Set the level."),
        "{}",
        help
    );
}
