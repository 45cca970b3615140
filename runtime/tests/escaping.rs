//! Text that the derive writes into string literals of the generated code
//! (names, long names, subcommand names, doc comments) arrives in clap
//! exactly as the user wrote it: quotes, backslashes, `"#`, `*/`, line
//! feeds, carriage returns, tabs, NUL and non-ASCII text never end a literal
//! early or turn into code. Each text is written twice: once where the
//! derive reads it, once in a constant that rustc itself reads.

use argvane::clap::{App, AppSettings, ErrorKind};
use argvane::Argvane;

fn app<T: Argvane>() -> App<'static, 'static> {
    T::clap().setting(AppSettings::ColorNever)
}

/// One field of the application's metadata, through a help template.
fn template<T: Argvane>(field: &str) -> String {
    let mut out = Vec::new();
    app::<T>().template(field).write_help(&mut out).unwrap();
    String::from_utf8(out).unwrap()
}

fn help_of<T: Argvane>() -> String {
    let e = app::<T>().get_matches_from_safe(vec!["prog", "-h"]).unwrap_err();
    assert_eq!(e.kind, ErrorKind::HelpDisplayed, "{}", e.message);
    e.message
}

// ------------------------------------------------------------------ names

const NAME: &str = "a \"quoted\" \\ name \"# \"## */ /* \n\r\t\0 caf\u{e9} \u{53d8}\u{91cf} \u{1f600}";

#[derive(Argvane)]
#[argvane(name = "a \"quoted\" \\ name \"# \"## */ /* \n\r\t\0 caf\u{e9} \u{53d8}\u{91cf} \u{1f600}")]
struct Named {}

#[test]
fn the_application_name_keeps_every_character() {
    assert_eq!(Named::clap().get_name(), NAME);
}

#[derive(Argvane, Debug, PartialEq)]
struct Longs {
    #[argvane(long = "q\"uote")]
    quote: Option<String>,
    #[argvane(long = "back\\slash\\")]
    backslash: Option<String>,
    #[argvane(long = "hash\"#")]
    hash: Option<String>,
    #[argvane(long = r###"raw"##"###)]
    raw: Option<String>,
    #[argvane(long = "star*/")]
    comment: Option<String>,
    #[argvane(long = "tab\tlf\ncr\r")]
    controls: Option<String>,
    #[argvane(long = "nul\0")]
    nul: Option<String>,
    #[argvane(long = "caf\u{e9}\u{53d8}\u{91cf}\u{1f600}")]
    unicode: Option<String>,
    #[argvane(name = "\"); panic!(\"", long = "code")]
    code: Option<String>,
}

#[test]
fn long_names_match_exactly_what_was_written() {
    let args = vec![
        "prog", "--q\"uote", "1", "--back\\slash\\", "2", "--hash\"#", "3", "--raw\"##", "4",
        "--star*/", "5", "--tab\tlf\ncr\r", "6", "--nul\0", "7",
        "--caf\u{e9}\u{53d8}\u{91cf}\u{1f600}", "8", "--code", "9",
    ];
    let matches = app::<Longs>().get_matches_from_safe(args).unwrap();
    let some = |s: &str| Some(s.to_string());
    assert_eq!(
        Longs::from_clap(&matches),
        Longs {
            quote: some("1"),
            backslash: some("2"),
            hash: some("3"),
            raw: some("4"),
            comment: some("5"),
            controls: some("6"),
            nul: some("7"),
            unicode: some("8"),
            code: some("9"),
        }
    );
    // The argument named by a text that looks like code is read back under
    // that same name.
    assert_eq!(matches.value_of("\"); panic!(\""), Some("9"));
}

#[derive(Argvane, Debug, PartialEq)]
enum Cmd {
    #[argvane(name = "say \"hi\"")]
    Quoted,
    #[argvane(name = "a\\b\"#*/")]
    Backslash,
    #[argvane(name = "line\nfeed\r\t\0")]
    Controls,
    #[argvane(name = "caf\u{e9}-\u{53d8}\u{91cf}")]
    Unicode,
}

#[test]
fn subcommand_names_match_exactly_what_was_written() {
    let cases = [
        ("say \"hi\"", Cmd::Quoted),
        ("a\\b\"#*/", Cmd::Backslash),
        ("line\nfeed\r\t\0", Cmd::Controls),
        ("caf\u{e9}-\u{53d8}\u{91cf}", Cmd::Unicode),
    ];
    for (name, variant) in cases.iter() {
        let matches = app::<Cmd>().get_matches_from_safe(vec!["prog", name]).unwrap();
        assert_eq!(&Cmd::from_clap(&matches), variant, "{:?}", name);
    }
}

// ------------------------------------------------------------ doc comments

/// About with "quotes", a \ backslash, "# and */ inside, caf\u{e9} 变量 😀.
#[derive(Argvane)]
struct LineDocs {
    /// Help with "quotes", a \ backslash, "#, */ and a	tab.
    #[argvane(long)]
    _flag: bool,
}

/** Block about with "quotes", \ and "# inside. */
#[derive(Argvane)]
struct BlockDocs {}

#[doc = "Text with a line\nfeed, a carriage\rreturn, a tab\t, a nul\0, and \"); panic!(\"x"]
#[derive(Argvane)]
struct AttributeDocs {
    #[doc = "field \"); panic!(\"x\t\0 \u{1f600}"]
    #[argvane(long)]
    _flag: bool,
}

#[test]
fn doc_comments_reach_the_help_as_written() {
    assert_eq!(
        template::<LineDocs>("{about}"),
        "About with \"quotes\", a \\ backslash, \"# and */ inside, caf\\u{e9} 变量 😀."
    );
    let help = help_of::<LineDocs>();
    assert!(
        help.contains("Help with \"quotes\", a \\ backslash, \"#, */ and a\ttab."),
        "{}",
        help
    );
    assert_eq!(
        template::<BlockDocs>("{about}"),
        "Block about with \"quotes\", \\ and \"# inside."
    );
    assert_eq!(
        template::<AttributeDocs>("{about}"),
        "Text with a line\nfeed, a carriage\rreturn, a tab\t, a nul\0, and \"); panic!(\"x"
    );
    let help = help_of::<AttributeDocs>();
    assert!(help.contains("field \"); panic!(\"x\t\0 \u{1f600}"), "{}", help);
}
