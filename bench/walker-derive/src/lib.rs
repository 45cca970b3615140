//! Floors of the compile-time benchmark. Each derive registers the helper
//! attribute `argvane`, so it takes the same input as `#[derive(Argvane)]`.
//!
//! - `#[derive(Walk)]` reads every token of the item, recursively, the way
//!   the argvane bridge reads them before it hands them to its core (kind,
//!   text, spacing, delimiter, span), and emits nothing.
//! - `#[derive(Replay)]` walks the same way, then returns the item's
//!   generated code, written out in `$CARGO_MANIFEST_DIR/replay.txt`, as one
//!   string that the compiler lexes: the least that delivering this output
//!   can cost.
//! - `#[derive(ReplayTokens)]` is `Replay`, but rebuilds the lexed output
//!   token by token (`Ident::new`, `Punct::new`, literals parsed from their
//!   text, `Group::new`), as the argvane bridge builds its output.

extern crate proc_macro;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::collections::HashMap;
use std::sync::OnceLock;

#[proc_macro_derive(Walk, attributes(argvane))]
pub fn walk_derive(input: TokenStream) -> TokenStream {
    walk(input);
    TokenStream::new()
}

#[proc_macro_derive(Replay, attributes(argvane))]
pub fn replay(input: TokenStream) -> TokenStream {
    let name = item_name(&input);
    walk(input);
    replay_text(&name).parse().expect("replay.txt does not lex")
}

#[proc_macro_derive(ReplayTokens, attributes(argvane))]
pub fn replay_tokens(input: TokenStream) -> TokenStream {
    let name = item_name(&input);
    walk(input);
    let lexed: TokenStream = replay_text(&name).parse().expect("replay.txt does not lex");
    rebuild(lexed)
}

fn item_name(input: &TokenStream) -> String {
    let mut after_keyword = false;
    for tree in input.clone() {
        if let TokenTree::Ident(ident) = tree {
            let text = ident.to_string();
            if after_keyword {
                return text;
            }
            after_keyword = text == "struct" || text == "enum";
        }
    }
    panic!("no struct or enum name")
}

fn replay_text(name: &str) -> &'static str {
    static TEXTS: OnceLock<HashMap<String, String>> = OnceLock::new();
    let texts = TEXTS.get_or_init(|| {
        let dir = std::env::var("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR");
        let all = std::fs::read_to_string(format!("{}/replay.txt", dir)).expect("replay.txt");
        all.split('\u{1e}')
            .filter_map(|record| record.split_once('\u{1f}'))
            .map(|(name, text)| (name.trim().to_string(), text.to_string()))
            .collect()
    });
    texts.get(name).map(String::as_str).unwrap_or("")
}

fn rebuild(stream: TokenStream) -> TokenStream {
    stream
        .into_iter()
        .map(|tree| match tree {
            TokenTree::Group(group) => {
                let mut new = Group::new(group.delimiter(), rebuild(group.stream()));
                new.set_span(Span::call_site());
                TokenTree::Group(new)
            }
            TokenTree::Ident(ident) => {
                TokenTree::Ident(Ident::new(&ident.to_string(), Span::call_site()))
            }
            TokenTree::Punct(punct) => {
                let mut new = Punct::new(punct.as_char(), punct.spacing());
                new.set_span(Span::call_site());
                TokenTree::Punct(new)
            }
            TokenTree::Literal(literal) => {
                let mut new: Literal = literal.to_string().parse().expect("literal");
                new.set_span(Span::call_site());
                TokenTree::Literal(new)
            }
        })
        .collect()
}

fn walk(input: TokenStream) {
    let mut bytes: Vec<u8> = Vec::new();
    let mut spans: Vec<Span> = Vec::new();
    walk_stream(input, &mut bytes, &mut spans);
    std::hint::black_box((&bytes, &spans));
}

fn walk_stream(stream: TokenStream, bytes: &mut Vec<u8>, spans: &mut Vec<Span>) {
    for tree in stream {
        match tree {
            TokenTree::Group(group) => {
                bytes.push(match group.delimiter() {
                    Delimiter::Parenthesis => b'(',
                    Delimiter::Brace => b'{',
                    Delimiter::Bracket => b'[',
                    Delimiter::None => b'0',
                });
                spans.push(group.span());
                walk_stream(group.stream(), bytes, spans);
                bytes.push(b')');
            }
            TokenTree::Ident(ident) => {
                bytes.push(b'i');
                bytes.extend_from_slice(ident.to_string().as_bytes());
                spans.push(ident.span());
            }
            TokenTree::Punct(punct) => {
                bytes.push(match punct.spacing() {
                    Spacing::Joint => b'j',
                    Spacing::Alone => b'p',
                });
                let mut buf = [0u8; 4];
                bytes.extend_from_slice(punct.as_char().encode_utf8(&mut buf).as_bytes());
                spans.push(punct.span());
            }
            TokenTree::Literal(literal) => {
                bytes.push(b'l');
                bytes.extend_from_slice(literal.to_string().as_bytes());
                spans.push(literal.span());
            }
        }
    }
}
