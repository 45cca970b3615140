use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(parse(from_int))]
    x: u32,
}

fn main() {}
