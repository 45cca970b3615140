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
const TEXTS: u8 = 12;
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
    let mut wire = Wire::new();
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
    let input = wire.bytes();
    let status =
        unsafe { argvane_expand(input.as_ptr(), input.len(), &env, &mut out.ptr, &mut out.len) };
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

/// The item's records as they are written. The derive runs at opt-level 0
/// with debug assertions, where each `Vec::extend_from_slice` costs some 300
/// instructions of checks and generic code: records go in byte by byte
/// through slice indexing, which the compiler emits inline, into room made
/// ahead.
struct Wire {
    bytes: Vec<u8>,
    len: usize,
}

impl Wire {
    fn new() -> Wire {
        // Zeroed room comes from the allocator at once, without a loop.
        Wire { bytes: vec![0; 1 << 14], len: 0 }
    }

    fn record(&mut self, tag: u8, span: u32, text: &str) {
        let text = text.as_bytes();
        let n = text.len();
        assert!(n <= u32::MAX as usize, "argvane: token text too long");
        let at = self.len;
        let end = at + HEADER_SIZE + n;
        if end > self.bytes.len() {
            let mut grown = vec![0; std::cmp::max(end, 2 * self.bytes.len())];
            grown[..at].copy_from_slice(&self.bytes[..at]);
            self.bytes = grown;
        }
        let b: &mut [u8] = &mut self.bytes;
        b[at] = tag;
        b[at + 1] = span as u8;
        b[at + 2] = (span >> 8) as u8;
        b[at + 3] = (span >> 16) as u8;
        b[at + 4] = (span >> 24) as u8;
        b[at + 5] = n as u8;
        b[at + 6] = (n >> 8) as u8;
        b[at + 7] = (n >> 16) as u8;
        b[at + 8] = (n >> 24) as u8;
        if n > 16 {
            // Long texts (doc comments) are worth the call.
            b[at + HEADER_SIZE..end].copy_from_slice(text);
        } else {
            let mut i = 0;
            while i < n {
                b[at + HEADER_SIZE + i] = text[i];
                i += 1;
            }
        }
        self.len = end;
    }

    fn bytes(&self) -> &[u8] {
        &self.bytes[..self.len]
    }
}

fn keep(spans: &mut Vec<Span>, span: Span) -> u32 {
    spans.push(span);
    spans.len() as u32
}

fn encode(stream: TokenStream, wire: &mut Wire, spans: &mut Vec<Span>) {
    for tree in stream {
        match tree {
            TokenTree::Ident(ident) => {
                let span = keep(spans, ident.span());
                let text = ident.to_string();
                if let Some(name) = text.strip_prefix("r#") {
                    wire.record(RAW_IDENT, span, name);
                } else {
                    wire.record(IDENT, span, &text);
                }
            }
            TokenTree::Punct(punct) => {
                let tag = match punct.spacing() {
                    Spacing::Alone => PUNCT_ALONE,
                    Spacing::Joint => PUNCT_JOINT,
                };
                let span = keep(spans, punct.span());
                wire.record(tag, span, punct.as_char().encode_utf8(&mut [0; 4]));
            }
            TokenTree::Literal(literal) => {
                let span = keep(spans, literal.span());
                wire.record(LITERAL, span, &literal.to_string());
            }
            TokenTree::Group(group) => {
                let tag = match group.delimiter() {
                    Delimiter::Parenthesis => OPEN_PAREN,
                    Delimiter::Brace => OPEN_BRACE,
                    Delimiter::Bracket => OPEN_BRACKET,
                    Delimiter::None => OPEN_NONE,
                };
                let span = keep(spans, group.span());
                wire.record(tag, span, "");
                encode(group.stream(), wire, spans);
                wire.record(CLOSE, 0, "");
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

/// One record's header, and where its text is.
struct Record {
    tag: u8,
    span_id: usize,
    text_at: usize,
    len: usize,
}

/// The records of the core's output, in order. At opt-level 0 a slice of a
/// slice is a call with checks: headers are read by index, and a record's
/// text is sliced only where it is used.
struct Records<'a> {
    wire: &'a [u8],
    pos: usize,
}

impl<'a> Records<'a> {
    /// The next record, or `None` at the end of the buffer.
    fn next(&mut self) -> Option<Record> {
        let (w, at) = (self.wire, self.pos);
        if at == w.len() {
            return None;
        }
        if w.len() - at < HEADER_SIZE {
            bad("truncated record");
        }
        // Written out: a closure would be two calls more.
        let h = &w[at..at + HEADER_SIZE];
        let span_id =
            h[1] as usize | (h[2] as usize) << 8 | (h[3] as usize) << 16 | (h[4] as usize) << 24;
        let len =
            h[5] as usize | (h[6] as usize) << 8 | (h[7] as usize) << 16 | (h[8] as usize) << 24;
        if w.len() - at - HEADER_SIZE < len {
            bad("truncated record");
        }
        self.pos = at + HEADER_SIZE + len;
        Some(Record { tag: h[0], span_id, text_at: at + HEADER_SIZE, len })
    }

    fn text(&self, record: &Record) -> &'a [u8] {
        &self.wire[record.text_at..record.text_at + record.len]
    }
}

/// The trees of every Text record of the core's output, in order, each
/// record's as the stream of one parenthesis group: the leading Texts
/// record, when there is one, holds them all. They are parsed together:
/// every parse makes the compiler a source file of its own, which costs more
/// than most texts' tokens.
fn parse_texts(records: &mut Records<'_>) -> proc_macro::token_stream::IntoIter {
    let w = records.wire;
    if w.is_empty() || w[0] != TEXTS {
        return TokenStream::new().into_iter();
    }
    let texts = match records.next() {
        Some(record) => records.text(&record),
        None => bad("truncated record"),
    };
    // `str::from_utf8` is std's, built optimised; `String::from_utf8_lossy`
    // would walk the text in code compiled here, at opt-level 0.
    let texts = match std::str::from_utf8(texts) {
        Ok(texts) => texts,
        Err(_) => bad("text not UTF-8"),
    };
    match texts.parse::<TokenStream>() {
        Ok(stream) => stream.into_iter(),
        Err(_) => bad(&format!("Texts that do not parse: `{}`", texts)),
    }
}

/// Rebuilds the core's output.
fn decode(wire: &[u8], spans: &[Span]) -> TokenStream {
    let mut records = Records { wire, pos: 0 };
    let mut texts = parse_texts(&mut records);
    let call_site = Span::call_site();
    // The stream being built, and below it the groups still open.
    let mut current = Builder::default();
    let mut open: Vec<(Delimiter, Span, Builder)> = Vec::new();
    while let Some(record) = records.next() {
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
        let text = || match std::str::from_utf8(records.text(&record)) {
            Ok(text) => text,
            Err(_) => bad("text not UTF-8"),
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
