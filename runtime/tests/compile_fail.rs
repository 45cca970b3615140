//! Items that the derive refuses, and items whose generated code the compiler
//! refuses: each file under `tests/ui` holds one, and its `.stderr` the exact
//! error the user sees.

#[test]
fn refused_items_report_their_message() {
    trybuild::TestCases::new().compile_fail("tests/ui/*.rs");
}
