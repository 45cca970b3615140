use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(parse(try_from_str = "not a path"))]
    x: u32,
}

fn main() {}
