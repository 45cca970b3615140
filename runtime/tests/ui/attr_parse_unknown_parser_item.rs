use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(parse(try_from_str = 1))]
    x: u32,
}

fn main() {}
