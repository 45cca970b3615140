//! The guide (README.md, the crate's documentation) quotes the messages of
//! refused items; the compile-fail tests hold the messages the compiler
//! shows. Both lists must be the same, so that the guide quotes no message
//! that the derive does not give and leaves none out.

use std::collections::BTreeSet;
use std::fs;

/// The first cell of every table row of the section `## Refused inputs`,
/// with its code-span backticks removed (one or two, as Markdown writes a
/// span that holds backticks).
fn guide_messages(guide: &str) -> BTreeSet<String> {
    let start = guide
        .find("\n## Refused inputs\n")
        .expect("the guide has a section Refused inputs");
    let section = &guide[start + 1..];
    let section = match section[3..].find("\n## ") {
        Some(end) => &section[..end + 3],
        None => section,
    };
    let mut messages = BTreeSet::new();
    for line in section.lines() {
        let cells: Vec<&str> = line.split(" | ").collect();
        if !line.starts_with("| `") || cells.len() < 2 {
            continue;
        }
        let cell = cells[0].trim_start_matches('|').trim();
        let text = if let Some(inner) = cell.strip_prefix("`` ") {
            inner.strip_suffix(" ``").expect("a closed double code span")
        } else if let Some(inner) = cell.strip_prefix("``") {
            inner.strip_suffix("``").expect("a closed double code span")
        } else {
            cell.trim_matches('`')
        };
        messages.insert(text.to_string());
    }
    messages
}

/// The messages that the derive gives in the compile-fail tests.
fn ui_messages() -> BTreeSet<String> {
    let mut messages = BTreeSet::new();
    for entry in fs::read_dir("tests/ui").unwrap() {
        let path = entry.unwrap().path();
        if path.extension().map_or(true, |e| e != "stderr") {
            continue;
        }
        for line in fs::read_to_string(&path).unwrap().lines() {
            if let Some(message) = line.trim().strip_prefix("= help: message: ") {
                messages.insert(message.to_string());
            }
        }
    }
    messages
}

#[test]
fn the_guide_quotes_exactly_the_messages_of_the_refused_items() {
    let guide = fs::read_to_string("README.md").unwrap();
    let quoted = guide_messages(&guide);
    let given = ui_messages();
    assert!(given.len() > 20, "too few messages found in tests/ui: {:?}", given);
    let not_given: Vec<_> = quoted.difference(&given).collect();
    let not_quoted: Vec<_> = given.difference(&quoted).collect();
    assert!(
        not_given.is_empty() && not_quoted.is_empty(),
        "quoted in README.md but not in tests/ui: {:#?}\nin tests/ui but not in README.md: {:#?}",
        not_given,
        not_quoted
    );
}
