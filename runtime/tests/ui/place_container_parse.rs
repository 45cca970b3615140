use argvane::Argvane;

#[derive(Argvane)]
#[argvane(parse(from_str))]
struct Opt {
    x: u32,
}

fn main() {}
