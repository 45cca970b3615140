//! `#[derive(Argvane)]`, the derive of the `argvane` crate. Use it through
//! `argvane`, which re-exports it together with the trait that it implements
//! and clap 2; the documentation of `argvane` is the user's guide.
//!
//! The derive's logic is C++17 under `src/`, which the build script compiles
//! with the `cc` crate; this file only hands it the item's tokens and turns
//! its answer back into tokens.

// Both directions use the wire format of `src/bridge/wire.h`.

extern crate proc_macro;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::borrow::Cow;
use std::os::raw::c_int;

const IDENT: u8 = 1;
const RAW_IDENT: u8 = 2;
const PUNCT_ALONE: u8 = 3;
const PUNCT_JOINT: u8 = 4;
const LITERAL: u8 = 5;
const OPEN_PAREN: u8 = 6;
const OPEN_BRACE: u8 = 7;
const OPEN_BRACKET: u8 = 8;
const OPEN_NONE: u8 = 9;
const CLOSE: u8 = 10;
const TEXT: u8 = 11;
/// Tag, span and length: `wire_header_size` of `src/bridge/wire.h`.
const HEADER_SIZE: usize = 9;

/// `ArgvaneEnvValue` of `src/bridge/c_api.h`.
#[repr(C)]
struct EnvValue {
    ptr: *const u8,
    len: usize,
    present: c_int,
}

/// `ArgvaneEnv` of `src/bridge/c_api.h`.
#[repr(C)]
struct Env {
    pkg_name: EnvValue,
    pkg_version: EnvValue,
    pkg_description: EnvValue,
    pkg_authors: EnvValue,
}

extern "C" {
    fn argvane_expand(
        input: *const u8,
        input_len: usize,
        env: *const Env,
        out: *mut *mut u8,
        out_len: *mut usize,
    ) -> c_int;
    fn argvane_free(p: *mut u8, len: usize);
}

/// The derive is implemented in C++17 by `argvane-derive`, whose build script
/// compiles it: this function hands the item's tokens to that core and
/// returns the core's output, or stops the build with the core's message.
#[proc_macro_derive(Argvane, attributes(argvane))]
pub fn argvane(input: TokenStream) -> TokenStream {
    let mut spans = Vec::new();
    let mut wire = Vec::new();
    encode(input, &mut wire, &mut spans);

    // Unset, or not valid UTF-8: absent.
    let var = |name: &str| std::env::var_os(name).and_then(|v| v.into_string().ok());
    let vars = [
        var("CARGO_PKG_NAME"),
        var("CARGO_PKG_VERSION"),
        var("CARGO_PKG_DESCRIPTION"),
        var("CARGO_PKG_AUTHORS"),
    ];
    let value = |v: &Option<String>| match v {
        Some(s) => EnvValue { ptr: s.as_ptr(), len: s.len(), present: 1 },
        None => EnvValue { ptr: std::ptr::null(), len: 0, present: 0 },
    };
    let env = Env {
        pkg_name: value(&vars[0]),
        pkg_version: value(&vars[1]),
        pkg_description: value(&vars[2]),
        pkg_authors: value(&vars[3]),
    };

    let mut out = CoreBuffer { ptr: std::ptr::null_mut(), len: 0 };
    let status = unsafe { argvane_expand(wire.as_ptr(), wire.len(), &env, &mut out.ptr, &mut out.len) };
    match (status, out.ptr.is_null()) {
        (0, _) => decode(out.bytes(), &spans),
        (_, true) => panic!("argvane: out of memory"),
        (_, false) => panic!("{}", String::from_utf8_lossy(out.bytes())),
    }
}

/// A buffer that `argvane_expand` handed out, freed when dropped (on a
/// panic too).
struct CoreBuffer {
    ptr: *mut u8,
    len: usize,
}

impl CoreBuffer {
    fn bytes(&self) -> &[u8] {
        if self.ptr.is_null() {
            return &[];
        }
        unsafe { std::slice::from_raw_parts(self.ptr, self.len) }
    }
}

impl Drop for CoreBuffer {
    fn drop(&mut self) {
        unsafe { argvane_free(self.ptr, self.len) };
    }
}

// The derive runs at opt-level 0, where every std call made here is a call:
// a record's header goes in with one copy, and its text (if any) with one more.
fn record(wire: &mut Vec<u8>, tag: u8, span: u32, text: &str) {
    assert!(text.len() <= u32::MAX as usize, "argvane: token text too long");
    let s = span.to_le_bytes();
    let n = (text.len() as u32).to_le_bytes();
    wire.extend_from_slice(&[tag, s[0], s[1], s[2], s[3], n[0], n[1], n[2], n[3]]);
    if !text.is_empty() {
        wire.extend_from_slice(text.as_bytes());
    }
}

fn keep(spans: &mut Vec<Span>, span: Span) -> u32 {
    spans.push(span);
    spans.len() as u32
}

fn encode(stream: TokenStream, wire: &mut Vec<u8>, spans: &mut Vec<Span>) {
    for tree in stream {
        match tree {
            TokenTree::Ident(ident) => {
                let span = keep(spans, ident.span());
                let text = ident.to_string();
                if let Some(name) = text.strip_prefix("r#") {
                    record(wire, RAW_IDENT, span, name);
                } else {
                    record(wire, IDENT, span, &text);
                }
            }
            TokenTree::Punct(punct) => {
                let tag = match punct.spacing() {
                    Spacing::Alone => PUNCT_ALONE,
                    Spacing::Joint => PUNCT_JOINT,
                };
                let span = keep(spans, punct.span());
                record(wire, tag, span, punct.as_char().encode_utf8(&mut [0; 4]));
            }
            TokenTree::Literal(literal) => {
                let span = keep(spans, literal.span());
                record(wire, LITERAL, span, &literal.to_string());
            }
            TokenTree::Group(group) => {
                let tag = match group.delimiter() {
                    Delimiter::Parenthesis => OPEN_PAREN,
                    Delimiter::Brace => OPEN_BRACE,
                    Delimiter::Bracket => OPEN_BRACKET,
                    Delimiter::None => OPEN_NONE,
                };
                let span = keep(spans, group.span());
                record(wire, tag, span, "");
                encode(group.stream(), wire, spans);
                record(wire, CLOSE, 0, "");
            }
        }
    }
}

/// The core writes only well-formed buffers: a fault here is the derive's.
fn bad(what: &str) -> ! {
    panic!("argvane internal error: bad output from the core: {}", what)
}

/// The trees of one stream being rebuilt: single trees, and the streams
/// parsed from `Text` records between them, in order.
#[derive(Default)]
struct Builder {
    trees: Vec<TokenTree>,
    pieces: Vec<TokenStream>,
}

impl Builder {
    fn push(&mut self, tree: TokenTree) {
        self.trees.push(tree);
    }

    fn push_stream(&mut self, stream: TokenStream) {
        if !self.trees.is_empty() {
            self.pieces.push(std::mem::take(&mut self.trees).into_iter().collect());
        }
        self.pieces.push(stream);
    }

    fn finish(mut self) -> TokenStream {
        if self.pieces.is_empty() {
            return self.trees.into_iter().collect();
        }
        if !self.trees.is_empty() {
            self.pieces.push(self.trees.into_iter().collect());
        }
        self.pieces.into_iter().collect()
    }
}

/// One record of a buffer, and the records after it.
struct Record<'a> {
    tag: u8,
    span_id: usize,
    text: &'a [u8],
    rest: &'a [u8],
}

/// The first record of a buffer, or `None` when the buffer is empty or
/// ends inside its first record.
fn next_record(wire: &[u8]) -> Option<Record<'_>> {
    if wire.len() < HEADER_SIZE {
        return None;
    }
    let len = u32::from_le_bytes([wire[5], wire[6], wire[7], wire[8]]) as usize;
    if wire.len() - HEADER_SIZE < len {
        return None;
    }
    Some(Record {
        tag: wire[0],
        span_id: u32::from_le_bytes([wire[1], wire[2], wire[3], wire[4]]) as usize,
        text: &wire[HEADER_SIZE..HEADER_SIZE + len],
        rest: &wire[HEADER_SIZE + len..],
    })
}

/// The trees of every Text record of the core's output, in order, each
/// record's as the stream of one parenthesis group. The texts are parsed
/// together, each in parentheses of its own: every parse makes the compiler
/// a source file of its own, which costs more than most texts' tokens.
fn parse_texts(mut wire: &[u8]) -> proc_macro::token_stream::IntoIter {
    let mut all = Vec::new();
    // A record cut short ends the texts; decode reports it.
    while let Some(record) = next_record(wire) {
        if record.tag == TEXT {
            all.push(b'(');
            all.extend_from_slice(record.text);
            all.push(b')');
        }
        wire = record.rest;
    }
    // The parentheses are ASCII, so each text is UTF-8 if the whole is.
    // std's own check is built optimised; `str::from_utf8` would be compiled
    // here, at opt-level 0.
    let all = match String::from_utf8_lossy(&all) {
        Cow::Borrowed(all) => all,
        Cow::Owned(_) => bad("text not UTF-8"),
    };
    match all.parse::<TokenStream>() {
        Ok(stream) => stream.into_iter(),
        Err(_) => bad(&format!("Text that does not parse: `{}`", all)),
    }
}

/// Rebuilds the core's output.
fn decode(mut wire: &[u8], spans: &[Span]) -> TokenStream {
    let mut texts = parse_texts(wire);
    let call_site = Span::call_site();
    // The stream being built, and below it the groups still open.
    let mut current = Builder::default();
    let mut open: Vec<(Delimiter, Span, Builder)> = Vec::new();
    while !wire.is_empty() {
        let record = match next_record(wire) {
            Some(record) => record,
            None => bad("truncated record"),
        };
        wire = record.rest;
        let (tag, span_id) = (record.tag, record.span_id);
        if tag == TEXT {
            // Call-site tokens as the core prints them; parsing gives them
            // `Span::call_site()`.
            if span_id != 0 {
                bad("Text record with a span");
            }
            match texts.next() {
                Some(TokenTree::Group(group)) => current.push_stream(group.stream()),
                _ => bad("fewer parsed texts than Text records"),
            }
            continue;
        }
        let span = match span_id {
            0 => call_site,
            k if k <= spans.len() => spans[k - 1],
            _ => bad("unknown span"),
        };
        // Group records have no text: only tokens look at theirs.
        let text = || match String::from_utf8_lossy(record.text) {
            Cow::Borrowed(text) => text,
            Cow::Owned(_) => bad("text not UTF-8"),
        };
        let tree = match tag {
            IDENT => TokenTree::Ident(Ident::new(text(), span)),
            RAW_IDENT => TokenTree::Ident(Ident::new_raw(text(), span)),
            PUNCT_ALONE | PUNCT_JOINT => {
                let mut chars = text().chars();
                let c = match (chars.next(), chars.next()) {
                    (Some(c), None) => c,
                    _ => bad("punctuation not one character"),
                };
                let spacing = if tag == PUNCT_JOINT { Spacing::Joint } else { Spacing::Alone };
                let mut punct = Punct::new(c, spacing);
                punct.set_span(span);
                TokenTree::Punct(punct)
            }
            LITERAL => match text().parse::<Literal>() {
                Ok(mut literal) => {
                    literal.set_span(span);
                    TokenTree::Literal(literal)
                }
                Err(_) => bad(&format!("invalid literal `{}`", text())),
            },
            OPEN_PAREN | OPEN_BRACE | OPEN_BRACKET | OPEN_NONE => {
                let delimiter = match tag {
                    OPEN_PAREN => Delimiter::Parenthesis,
                    OPEN_BRACE => Delimiter::Brace,
                    OPEN_BRACKET => Delimiter::Bracket,
                    _ => Delimiter::None,
                };
                open.push((delimiter, span, std::mem::take(&mut current)));
                continue;
            }
            CLOSE => {
                let (delimiter, span, parent) = match open.pop() {
                    Some(group) => group,
                    None => bad("Close without an open group"),
                };
                let contents = std::mem::replace(&mut current, parent);
                let mut group = Group::new(delimiter, contents.finish());
                group.set_span(span);
                TokenTree::Group(group)
            }
            _ => bad("unknown record tag"),
        };
        current.push(tree);
    }
    if !open.is_empty() {
        bad("group never closed");
    }
    if texts.next().is_some() {
        bad("more parsed texts than Text records");
    }
    current.finish()
}
