// The parser path named in the string keeps the string literal's span.
use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(parse(try_from_str = "missing_fn"))]
    x: u32,
}

fn main() {}
