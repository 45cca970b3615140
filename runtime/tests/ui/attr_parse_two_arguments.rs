use argvane::Argvane;

#[derive(Argvane)]
struct Opt {
    #[argvane(parse(from_str, try_from_str))]
    x: u32,
}

fn main() {}
